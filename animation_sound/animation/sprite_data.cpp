/*
 * Builds a sprite set from JSON and derives the lists that drawing reads. LoadAsset parses a file
 * and hands it to FromJson, which checks the fields, loads the sprites and finishes with Load.
 * Changing sprites afterwards calls for another Load, as the derived lists are matched to it by
 * index.
 */
#include "animation_sound/animation/sprite_data.h"

#include <fmt/format.h>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/files/authored_json.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"

namespace kestrune {

// Clearing first lets it run again after a change. The raw pointers own nothing and rely on the
// references in sprites.
void SpriteData::Load() {
  spriteHasVertices_.clear();
  shownSprites_.clear();
  for (const auto& sprite : sprites) {
    const bool shown = sprite && sprite->hasVisiblePixels();
    spriteHasVertices_.push_back(shown);
    shownSprites_.push_back(shown ? sprite.get() : nullptr);
  }
}

bool SpriteData::Less(const SpriteData* a, const SpriteData* b) {
  // Two nulls give false, as a strict ordering for sorting must.
  if (!a || !b) return !a && b;
  return a->lookDirectionAngle < b->lookDirectionAngle;
}

std::shared_ptr<SpriteData> SpriteData::FromJson(const nlohmann::json& json, engine::LoadContext& ctx) {
  if (!json.is_object()) ctx.Fail("a sprite set must be an object");
  engine::AuthoredJson::RefuseUnknownKeys(json, {"sprites", "flipX", "lookDirectionAngle"}, ctx);
  // Kept to build nested names, such as outer.flipX, and to put the caller's field back at the
  // end.
  const std::string outer = ctx.field();
  auto below = [&](const std::string& key) { ctx.SetField(outer.empty() ? key : outer + "." + key); };
  auto data = std::make_shared<SpriteData>();
  if (auto list = json.find("sprites"); list != json.end()) {
    below("sprites");
    if (!list->is_array()) ctx.Fail("must be a list of sprite names or null");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const auto& entry = (*list)[i];
      below(fmt::format("sprites[{}]", i));
      if (entry.is_null()) {
        // A null keeps its place, since sprite i belongs to renderer i.
        data->sprites.emplace_back();
        continue;
      }
      if (!entry.is_string()) ctx.Fail("must be a sprite name or null");
      try {
        data->sprites.push_back(engine::Resources::Load<engine::Sprite>(entry.get<std::string>()));
      } catch (const std::exception& e) {
        // Passed on through ctx so that the error also names the file and the list entry.
        ctx.Fail(e.what());
      }
    }
  }
  if (auto flip = json.find("flipX"); flip != json.end()) {
    below("flipX");
    if (!flip->is_boolean()) ctx.Fail("must be true or false");
    data->flipX = flip->get<bool>();
  }
  if (auto a = json.find("lookDirectionAngle"); a != json.end()) {
    below("lookDirectionAngle");
    // Negated so that NaN would fail too; both 360 and -360 pass.
    if (!a->is_number() || !(std::abs(a->get<double>()) <= 360)) ctx.Fail("must be a number of degrees, -360 to 360");
    data->lookDirectionAngle = a->get<float>();
  }
  ctx.SetField(outer);
  data->Load();
  return data;
}

std::shared_ptr<SpriteData> SpriteData::LoadAsset(const std::string& path) {
  const nlohmann::json json = engine::AuthoredJson::Parse(path);
  engine::LoadContext ctx(path);
  // Tested before FromJson, which would only refuse frames as an unknown key.
  if (json.is_object() && json.contains("frames")) ctx.Fail("is an animation, not a sprite set");
  return FromJson(json, ctx);
}

}  // namespace kestrune
