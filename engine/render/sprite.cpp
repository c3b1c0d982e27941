#include "engine/render/sprite.h"

#include <fmt/format.h>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <typeinfo>

namespace kestrune::engine {

namespace {
using json = nlohmann::json;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(fmt::format("{}: {}", where, what));
}

template <int N>
glm::vec4 ReadNumbers(const json& object, const char* key, const std::string& where, glm::vec4 fallback) {
  if (!object.contains(key)) return fallback;
  const json& v = object[key];
  if (!v.is_array() || v.size() != N) Fail(where, fmt::format("'{}' must be a list of {} numbers", key, N));
  glm::vec4 out = fallback;
  for (int i = 0; i < N; ++i) {
    if (!v[i].is_number() || !std::isfinite(v[i].get<double>()))
      Fail(where, fmt::format("'{}' must be a list of {} numbers", key, N));
    out[i] = v[i].get<float>();
  }
  return out;
}

float ReadPixelsPerUnit(const json& object, const std::string& where, float fallback) {
  if (!object.contains("pixelsPerUnit")) return fallback;
  const json& v = object["pixelsPerUnit"];
  if (!v.is_number() || !(v.get<double>() > 0) || v.get<double>() > 1e6)
    Fail(where, "'pixelsPerUnit' must be a number above 0");
  return v.get<float>();
}

std::shared_ptr<Sprite> FromJson(const json& object, const std::shared_ptr<Texture>& texture,
                                 const std::string& where, float pixelsPerUnit) {
  const glm::vec4 rect = ReadNumbers<4>(object, "rect", where, {0, 0, 0, 0});
  const glm::vec4 pivot = ReadNumbers<2>(object, "pivot", where, {0.5f, 0.5f, 0, 0});
  try {
    return Sprite::Create(texture, rect, {pivot.x, pivot.y}, ReadPixelsPerUnit(object, where, pixelsPerUnit));
  } catch (const std::exception& e) {
    Fail(where, e.what());
  }
}

std::shared_ptr<Texture> ReadTexture(const json& file, const std::string& where) {
  if (!file.contains("texture") || !file["texture"].is_string())
    Fail(where, "'texture' must name a PNG file");
  const std::string path = file["texture"].get<std::string>();
  // Shared with every sprite of the same image through the resource cache.
  try {
    if (auto cached = Resources::FindCached(typeid(Texture), path))
      return std::static_pointer_cast<Texture>(cached);
    auto texture = Texture::LoadAsset(path);
    if (file.contains("filter")) {
      const json& f = file["filter"];
      if (f == "Point")
        texture->SetFilter(FilterMode::Point);
      else if (f != "Bilinear")
        Fail(where, "'filter' must be Point or Bilinear");
    }
    Resources::Cache(typeid(Texture), path, texture);
    return texture;
  } catch (const std::exception& e) {
    Fail(where, e.what());
  }
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, glm::vec4 rect, glm::vec2 pivot,
                                       float pixelsPerUnit) {
  if (!texture) throw std::runtime_error("A sprite needs a texture");
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit))
    throw std::runtime_error("Pixels per unit must be above 0");
  if (rect.z <= 0 || rect.w <= 0) rect = {0, 0, texture->width(), texture->height()};
  if (rect.x < 0 || rect.y < 0 || rect.x + rect.z > texture->width() || rect.y + rect.w > texture->height())
    throw std::runtime_error(fmt::format("The rectangle ({}, {}, {}, {}) leaves the {} x {} texture", rect.x,
                                         rect.y, rect.z, rect.w, texture->width(), texture->height()));
  std::shared_ptr<Sprite> sprite(new Sprite);
  sprite->texture_ = std::move(texture);
  sprite->rect_ = rect;
  sprite->pivot_ = pivot;
  sprite->pixelsPerUnit_ = pixelsPerUnit;
  sprite->hasVisiblePixels_ = sprite->texture_->AnyVisible(
      static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.z), static_cast<int>(rect.w));
  return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& path) {
  const auto colon = path.find(':');
  const std::string file = path.substr(0, colon);
  json content;
  try {
    content = json::parse(Resources::ReadText(file));
  } catch (const json::exception& e) {
    Fail(file, e.what());
  }
  if (!content.is_object()) Fail(file, "expected an object");
  const auto texture = ReadTexture(content, file);
  if (colon == std::string::npos) return FromJson(content, texture, file, 100);

  // A sheet: {"texture", "pixelsPerUnit", "sprites": [{"name", "rect", "pivot"}, ...]}.
  const std::string name = path.substr(colon + 1);
  const float sheetPixelsPerUnit = ReadPixelsPerUnit(content, file, 100);
  if (!content.contains("sprites") || !content["sprites"].is_array()) Fail(file, "'sprites' must be a list");
  for (const json& entry : content["sprites"])
    if (entry.is_object() && entry.contains("name") && entry["name"] == name)
      return FromJson(entry, texture, fmt::format("{} sprite '{}'", file, name), sheetPixelsPerUnit);
  Fail(file, fmt::format("has no sprite named '{}'", name));
}

glm::vec4 Sprite::localBounds() const {
  const float w = rect_.z / pixelsPerUnit_, h = rect_.w / pixelsPerUnit_;
  return {-pivot_.x * w, -pivot_.y * h, (1 - pivot_.x) * w, (1 - pivot_.y) * h};
}

glm::vec4 Sprite::uvRect() const {
  const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
  return {rect_.x / tw, rect_.y / th, (rect_.x + rect_.z) / tw, (rect_.y + rect_.w) / th};
}

}  // namespace kestrune::engine
