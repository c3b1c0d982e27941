#include "animation_sound/animation/sprite_data.h"

#include <fmt/format.h>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/resources.h"

namespace kestrune {

void SpriteData::Load() {
  spriteHasVertices_.clear();
  for (const auto& sprite : sprites) spriteHasVertices_.push_back(sprite && sprite->hasVisiblePixels());
}

bool SpriteData::Less(const SpriteData* a, const SpriteData* b) {
  if (!a || !b) return !a && b;
  return a->lookDirectionAngle < b->lookDirectionAngle;
}

std::shared_ptr<SpriteData> SpriteData::FromJson(const nlohmann::json& json, const std::string& where) {
  auto fail = [&](const std::string& what) { throw std::runtime_error(fmt::format("{}: {}", where, what)); };
  if (!json.is_object()) fail("a sprite set must be an object");
  auto data = std::make_shared<SpriteData>();
  if (json.contains("sprites")) {
    const auto& list = json["sprites"];
    if (!list.is_array()) fail("'sprites' must be a list of sprite names or null");
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].is_null()) {
        data->sprites.emplace_back();
        continue;
      }
      if (!list[i].is_string()) fail(fmt::format("sprites[{}] must be a sprite name or null", i));
      try {
        data->sprites.push_back(engine::Resources::Load<engine::Sprite>(list[i].get<std::string>()));
      } catch (const std::exception& e) {
        fail(fmt::format("sprites[{}]: {}", i, e.what()));
      }
    }
  }
  if (json.contains("flipX")) {
    if (!json["flipX"].is_boolean()) fail("'flipX' must be true or false");
    data->flipX = json["flipX"].get<bool>();
  }
  if (json.contains("lookDirectionAngle")) {
    const auto& a = json["lookDirectionAngle"];
    if (!a.is_number() || !std::isfinite(a.get<double>()) || std::abs(a.get<double>()) > 360)
      fail("'lookDirectionAngle' must be a number of degrees, -360 to 360");
    data->lookDirectionAngle = a.get<float>();
  }
  data->Load();
  return data;
}

std::shared_ptr<SpriteData> SpriteData::LoadAsset(const std::string& path) {
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(engine::Resources::ReadText(path));
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(fmt::format("{}: {}", path, e.what()));
  }
  return FromJson(json, path);
}

}  // namespace kestrune
