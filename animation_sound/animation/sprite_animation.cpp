/*
 * Reads a flip-book animation from its JSON file and works out its derived values. LoadAsset
 * checks the top-level fields, passes each entry of the frame list to ReadFrame, and calls Load
 * last, because Load computes from the frames, skipFrames and offsets read before it. Meanwhile
 * ctx carries the path of the field being read, so that a failure can name it; helpers set it
 * before their checks and put it back afterwards. A bad field throws, while a bad name is only
 * logged.
 */
#include "animation_sound/animation/sprite_animation.h"

#include <fmt/format.h>
#include <cmath>
#include <filesystem>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "animation_sound/animation/animation_event_manager.h"
#include "animation_sound/animation/parsed_sprite_name.h"
#include "engine/core/files/authored_json.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/platform/log.h"

namespace kestrune {

namespace {
using json = nlohmann::json;

// Pixels per unit of frame 0's first sprite set's first sprite; 0 when there is none.
float FirstPixelsPerUnit(const std::vector<SpriteAnimationFrame>& frames) {
  if (frames.empty()) return 0;
  for (const auto& set : frames[0].spriteData) {
    if (!set) continue;
    // Only the first set that is not null counts: if it has no first sprite the scale is 0, even
    // when a later set has one.
    if (set->sprites.empty() || !set->sprites[0]) return 0;
    return set->sprites[0]->pixelsPerUnit();
  }
  return 0;
}

using engine::LoadContext;

std::string Below(const std::string& outer, const char* key) { return outer.empty() ? key : outer + "." + key; }

glm::vec2 ReadVec2(const json& object, const char* key, LoadContext& ctx) {
  auto it = object.find(key);
  if (it == object.end()) return glm::vec2(0);
  const std::string outer = ctx.field();
  ctx.SetField(Below(outer, key));
  auto fits = [](const json& n) { return n.is_number() && std::abs(n.get<double>()) <= SpriteAnimation::kMaxPixelOffset; };
  // Fail throws, so past this check the value is known to hold exactly two numbers.
  if (!it->is_array() || it->size() != 2 || !fits((*it)[0]) || !fits((*it)[1]))
    ctx.Fail(fmt::format("must be [x, y] in pixels, each within {}", SpriteAnimation::kMaxPixelOffset));
  ctx.SetField(outer);
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

std::vector<std::string> ReadStrings(const json& object, const char* key, LoadContext& ctx) {
  std::vector<std::string> out;
  auto it = object.find(key);
  if (it == object.end()) return out;
  const std::string outer = ctx.field();
  ctx.SetField(Below(outer, key));
  if (!it->is_array()) ctx.Fail("must be a list of names");
  for (const json& s : *it) {
    if (!s.is_string()) ctx.Fail("must be a list of names");
    out.push_back(s.get<std::string>());
  }
  ctx.SetField(outer);
  return out;
}

// For top-level fields only: it leaves the path empty, where ReadVec2 and ReadStrings put back the
// path they found.
bool ReadBool(const json& object, const char* key, bool fallback, LoadContext& ctx) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  ctx.SetField(key);
  if (!it->is_boolean()) ctx.Fail("must be true or false");
  ctx.SetField("");
  return it->get<bool>();
}

SpriteAnimationFrame ReadFrame(const json& f, const std::string& animationPath, LoadContext& ctx) {
  if (!f.is_object()) ctx.Fail("a frame must be an object");
  engine::AuthoredJson::RefuseUnknownKeys(f, {"spriteData", "events", "sounds", "pixelOffset"}, ctx);
  SpriteAnimationFrame frame;
  const std::string outer = ctx.field();
  if (auto sets = f.find("spriteData"); sets != f.end()) {
    ctx.SetField(Below(outer, "spriteData"));
    if (!sets->is_array()) ctx.Fail("must be a list");
    for (std::size_t i = 0; i < sets->size(); ++i) {
      const json& set = (*sets)[i];
      ctx.SetField(fmt::format("{}.spriteData[{}]", outer, i));
      if (set.is_null()) {
        // A null entry keeps its place in the list, so the sets after it keep their view
        // direction.
        frame.spriteData.emplace_back();
      } else if (set.is_string()) {
        const std::string& path = set.get_ref<const std::string&>();
        // Both paths are normalized as text, so "a/./walk.json" and "a/walk.json" count as the
        // same file.
        if (std::filesystem::path(path).lexically_normal() == std::filesystem::path(animationPath).lexically_normal())
          ctx.Fail(fmt::format("'{}' is this animation itself, not a sprite set", path));
        try {
          // Sets in their own files are shared by every animation that names them.
          frame.spriteData.push_back(engine::Resources::Load<SpriteData>(path).shared());
        } catch (const std::exception& e) {
          // Failing through ctx adds the frame and set that asked for the file to the error from
          // loading it.
          ctx.Fail(e.what());
        }
      } else {
        frame.spriteData.push_back(SpriteData::FromJson(set, ctx));
      }
    }
    ctx.SetField(outer);
  }
  frame.events = ReadStrings(f, "events", ctx);
  frame.sounds = ReadStrings(f, "sounds", ctx);
  frame.pixelOffset = ReadVec2(f, "pixelOffset", ctx);
  return frame;
}
}  // namespace

std::string SpriteAnimation::Load(const std::string& assetName) {
  std::string error;
  auto parsed = ParsedSpriteName::TryParse(assetName, &error);
  // A bad angle or index stops the derivation: every derived value stays as it was.
  if (!parsed) return error;
  baseName_ = parsed->baseName;

  worldOffsetsUntilEnd_.assign(frames.size(), glm::vec2(0));
  fullOffsetDistance_ = 0;
  firstFrameWorldOffset_ = glm::vec2(0);
  if (!frames.empty()) {
    const float pixelsPerUnit = FirstPixelsPerUnit(frames);
    // Without a sprite there is no scale: offsets stay zero rather than infinite.
    const float k = pixelsPerUnit > 0 ? 1.0f / pixelsPerUnit : 0.0f;
    const SpriteDirectionIndex* previous = nullptr;
    for (auto& frame : frames) {
      // Emptied first so that a second Load does not append the same ids again.
      frame.generatedEventIds.clear();
      for (const auto& name : frame.events)
        frame.generatedEventIds.push_back(AnimationEventManager::NameToGlobalEventId(name));
      frame.worldOffset_ = frame.pixelOffset * k;
      frame.directions_.Build(frame.spriteData, previous);
      // Points into frames, which is not resized in this loop, so it stays valid for the next
      // Build.
      previous = &frame.directions_;
    }
    glm::vec2 sum(0);
    // Sums from the back, each entry including its own frame: x offsets of 10, 20 and 30 pixels at
    // 100 pixels per unit give 0.6, 0.5 and 0.3.
    for (std::size_t i = frames.size(); i-- > 0;) {
      sum += frames[i].pixelOffset * k;
      worldOffsetsUntilEnd_[i] = sum;
    }
    // The straight distance from start to end, not the path walked: 10 pixels right and then 10
    // left give 0.
    fullOffsetDistance_ = glm::length(worldOffsetsUntilEnd_[0]);
    firstFrameWorldOffset_ = pixelOffsetToFirstFrame * k;
  }
  // With skipFrames 2 and 4 frames, a frame lasts 3 ticks and the animation 12.
  frameLengthInTicks_ = skipFrames + 1;
  fullLengthInTicks_ = frameLengthInTicks_ * static_cast<int>(frames.size());
  movementPerTick_ =
      fullLengthInTicks_ > 0 ? fullOffsetDistance_ / static_cast<float>(fullLengthInTicks_) : 0.0f;
  return error;
}

std::shared_ptr<SpriteAnimation> SpriteAnimation::LoadAsset(const std::string& path) {
  const json file = engine::AuthoredJson::Parse(path);
  LoadContext ctx(path);
  engine::AuthoredJson::RequireObject(file, "{\"skipFrames\", \"frames\": [...], ...}", ctx);
  engine::AuthoredJson::RefuseUnknownKeys(
      file, {"skipFrames", "allowMirror", "synchronizedSkipFrames", "pixelOffsetToFirstFrame", "frames"}, ctx);
  auto animation = std::make_shared<SpriteAnimation>();
  if (auto s = file.find("skipFrames"); s != file.end()) {
    ctx.SetField("skipFrames");
    // Compared as long long, before narrowing: 4294967296 would typically become 0 as an int and
    // pass.
    if (!s->is_number_integer() || s->get<long long>() < 0 || s->get<long long>() > kMaxSkipFrames)
      ctx.Fail(fmt::format("must be a whole number from 0 to {}", kMaxSkipFrames));
    animation->skipFrames = s->get<int>();
    ctx.SetField("");
  }
  animation->allowMirror = ReadBool(file, "allowMirror", true, ctx);
  animation->synchronizedSkipFrames = ReadBool(file, "synchronizedSkipFrames", false, ctx);
  animation->pixelOffsetToFirstFrame = ReadVec2(file, "pixelOffsetToFirstFrame", ctx);
  if (auto frames = file.find("frames"); frames != file.end()) {
    ctx.SetField("frames");
    if (!frames->is_array() || frames->size() > kMaxFrames)
      ctx.Fail(fmt::format("must be a list of at most {} frames", kMaxFrames));
    animation->frames.reserve(frames->size());
    for (std::size_t i = 0; i < frames->size(); ++i) {
      ctx.SetField(fmt::format("frames[{}]", i));
      animation->frames.push_back(ReadFrame((*frames)[i], path, ctx));
    }
    ctx.SetField("");
  }
  std::string name = std::filesystem::path(path).filename().string();
  // The extension must go before the name is parsed: in "walk.045.json" the "json" would be taken
  // for the index and refused.
  if (name.size() > 5 && name.ends_with(".json")) name.resize(name.size() - 5);
  // After an error the animation is still returned with its authored fields, but its frame length
  // stays 1 tick and its full length 0, whatever skipFrames says.
  if (const std::string error = animation->Load(name); !error.empty())
    engine::Log::Error(fmt::format("{}: the name is not a valid animation name: {}; its derived values are not "
                                   "worked out",
                                   path, error));
  return animation;
}

}  // namespace kestrune
