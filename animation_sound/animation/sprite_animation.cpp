#include "animation_sound/animation/sprite_animation.h"

#include <fmt/format.h>
#include <cmath>
#include <filesystem>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <typeinfo>

#include "animation_sound/animation/animation_event_manager.h"
#include "animation_sound/animation/parsed_sprite_name.h"
#include "engine/core/resources.h"
#include "engine/platform/log.h"

namespace kestrune {

namespace {
using json = nlohmann::json;

// Pixels per unit of frame 0's first sprite set's first sprite; 0 when there is none.
float FirstPixelsPerUnit(const std::vector<SpriteAnimationFrame>& frames) {
  if (frames.empty()) return 0;
  for (const auto& set : frames[0].spriteData) {
    if (!set) continue;
    if (set->sprites.empty() || !set->sprites[0]) return 0;
    return set->sprites[0]->pixelsPerUnit();
  }
  return 0;
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(fmt::format("{}: {}", where, what));
}

glm::vec2 ReadVec2(const json& object, const char* key, const std::string& where) {
  if (!object.contains(key)) return glm::vec2(0);
  const json& v = object[key];
  auto finite = [](const json& n) {
    return n.is_number() && std::isfinite(n.get<double>()) && std::abs(n.get<double>()) < 1e6;
  };
  if (!v.is_array() || v.size() != 2 || !finite(v[0]) || !finite(v[1]))
    Fail(where, fmt::format("'{}' must be [x, y] in pixels", key));
  return {v[0].get<float>(), v[1].get<float>()};
}

std::vector<std::string> ReadStrings(const json& object, const char* key, const std::string& where) {
  std::vector<std::string> out;
  if (!object.contains(key)) return out;
  const json& v = object[key];
  if (!v.is_array()) Fail(where, fmt::format("'{}' must be a list of names", key));
  for (const json& s : v) {
    if (!s.is_string()) Fail(where, fmt::format("'{}' must be a list of names", key));
    out.push_back(s.get<std::string>());
  }
  return out;
}

bool ReadBool(const json& object, const char* key, bool fallback, const std::string& where) {
  if (!object.contains(key)) return fallback;
  if (!object[key].is_boolean()) Fail(where, fmt::format("'{}' must be true or false", key));
  return object[key].get<bool>();
}

// Sets in their own files are shared by every animation that names them.
std::shared_ptr<SpriteData> SharedSpriteData(const std::string& path) {
  if (auto cached = engine::Resources::FindCached(typeid(SpriteData), path))
    return std::static_pointer_cast<SpriteData>(cached);
  auto data = SpriteData::LoadAsset(path);
  engine::Resources::Cache(typeid(SpriteData), path, data);
  return data;
}

SpriteAnimationFrame ReadFrame(const json& f, const std::string& where) {
  if (!f.is_object()) Fail(where, "a frame must be an object");
  SpriteAnimationFrame frame;
  if (f.contains("spriteData")) {
    const json& sets = f["spriteData"];
    if (!sets.is_array()) Fail(where, "'spriteData' must be a list");
    for (std::size_t i = 0; i < sets.size(); ++i) {
      const std::string at = fmt::format("{} spriteData[{}]", where, i);
      if (sets[i].is_null())
        frame.spriteData.emplace_back();
      else if (sets[i].is_string())
        try {
          frame.spriteData.push_back(SharedSpriteData(sets[i].get<std::string>()));
        } catch (const std::exception& e) {
          Fail(at, e.what());
        }
      else
        frame.spriteData.push_back(SpriteData::FromJson(sets[i], at));
    }
  }
  frame.events = ReadStrings(f, "events", where);
  frame.sounds = ReadStrings(f, "sounds", where);
  frame.pixelOffset = ReadVec2(f, "pixelOffset", where);
  return frame;
}
}  // namespace

std::string SpriteAnimation::Load(const std::string& assetName) {
  std::string error;
  if (auto parsed = ParsedSpriteName::TryParse(assetName, &error)) {
    baseName_ = parsed->baseName;
  } else {
    int charId = -1;
    baseName_ = ParsedSpriteName::Parse(assetName, charId, ParsedSpriteName::allSeparators);
  }

  worldOffsetsUntilEnd_.assign(frames.size(), glm::vec2(0));
  fullOffsetDistance_ = 0;
  firstFrameWorldOffset_ = glm::vec2(0);
  if (!frames.empty()) {
    const float pixelsPerUnit = FirstPixelsPerUnit(frames);
    // Without a sprite there is no scale: offsets stay zero rather than infinite.
    const float k = pixelsPerUnit > 0 ? 1.0f / pixelsPerUnit : 0.0f;
    for (auto& frame : frames) {
      frame.generatedEventIds.clear();
      for (const auto& name : frame.events)
        frame.generatedEventIds.push_back(AnimationEventManager::NameToGlobalEventId(name));
      frame.worldOffset_ = frame.pixelOffset * k;
    }
    glm::vec2 sum(0);
    for (std::size_t i = frames.size(); i-- > 0;) {
      sum += frames[i].pixelOffset * k;
      worldOffsetsUntilEnd_[i] = sum;
    }
    fullOffsetDistance_ = glm::length(worldOffsetsUntilEnd_[0]);
    firstFrameWorldOffset_ = pixelOffsetToFirstFrame * k;
  }
  frameLengthInTicks_ = skipFrames + 1;
  fullLengthInTicks_ = frameLengthInTicks_ * static_cast<int>(frames.size());
  movementPerTick_ =
      fullLengthInTicks_ > 0 ? fullOffsetDistance_ / static_cast<float>(fullLengthInTicks_) : 0.0f;
  return error;
}

std::shared_ptr<SpriteAnimation> SpriteAnimation::LoadAsset(const std::string& path) {
  json file;
  try {
    file = json::parse(engine::Resources::ReadText(path));
  } catch (const json::exception& e) {
    Fail(path, e.what());
  }
  if (!file.is_object()) Fail(path, "an animation must be an object");
  auto animation = std::make_shared<SpriteAnimation>();
  if (file.contains("skipFrames")) {
    const json& s = file["skipFrames"];
    if (!s.is_number_integer() || s.get<long long>() < 0 || s.get<long long>() > kMaxSkipFrames)
      Fail(path, fmt::format("'skipFrames' must be a whole number from 0 to {}", kMaxSkipFrames));
    animation->skipFrames = s.get<int>();
  }
  animation->allowMirror = ReadBool(file, "allowMirror", true, path);
  animation->synchronizedSkipFrames = ReadBool(file, "synchronizedSkipFrames", false, path);
  animation->pixelOffsetToFirstFrame = ReadVec2(file, "pixelOffsetToFirstFrame", path);
  if (file.contains("frames")) {
    const json& frames = file["frames"];
    if (!frames.is_array() || frames.size() > kMaxFrames)
      Fail(path, fmt::format("'frames' must be a list of at most {} frames", kMaxFrames));
    for (std::size_t i = 0; i < frames.size(); ++i)
      animation->frames.push_back(ReadFrame(frames[i], fmt::format("{} frames[{}]", path, i)));
  }
  std::string name = std::filesystem::path(path).filename().string();
  if (name.size() > 5 && name.ends_with(".json")) name.resize(name.size() - 5);
  if (const std::string error = animation->Load(name); !error.empty())
    engine::Log::Error(fmt::format("{}: the name is not a valid animation name: {}", path, error));
  return animation;
}

}  // namespace kestrune
