/*
 * Turns authored JSON into sound definitions and into references to mixer groups and snapshots.
 * LoadAsset parses the file, refuses unknown keys, then reads the fields through small readers
 * that fall back to a default when the key is absent and throw when the value is wrong. A
 * definition is returned only after the checks pass, so callers never get a half-read one. Clips
 * and mixers come in through LoadShared, so the definition shares ownership of them.
 */
#include "animation_sound/sound/sound_definition.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "engine/audio/audio_source.h"
#include "engine/core/files/authored_json.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/platform/enum_names.h"

namespace kestrune {

namespace {
using json = nlohmann::json;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(fmt::format("{}: {}", where, what));
}

bool ReadBool(const json& f, const char* key, bool fallback, const std::string& path) {
  // A key that is present but null isn't absent: it fails the type test instead of taking the
  // fallback. ReadFloat and ReadInt do the same.
  if (!f.contains(key)) return fallback;
  if (!f[key].is_boolean()) Fail(path, fmt::format("'{}' must be true or false", key));
  return f[key].get<bool>();
}

float ReadFloat(const json& f, const char* key, float fallback, double min, double max, const std::string& path) {
  if (!f.contains(key)) return fallback;
  const json& v = f[key];
  // Checked as the float it becomes: a tiny double may turn into a denormal or zero.
  const float value = v.is_number() ? v.get<float>() : 0;
  // The range test is negated so that NaN, which fails both comparisons, is refused too. 1e-40
  // becomes a denormal float and is refused, while 1e-60 becomes 0 and passes where 0 is in range.
  if (!v.is_number() || !(value >= min && value <= max) || (value != 0 && !std::isnormal(value)))
    Fail(path, fmt::format("'{}' must be a number from {} to {}", key, min, max));
  return value;
}

// The asset itself, shared: definitions keep their clips and mixers past a cache clear.
template <class A>
std::shared_ptr<A> LoadShared(const std::string& path) {
  // Load comes first so that the asset is in the cache when FindCached looks it up by the same
  // type and path; the cast back to A relies on that type key.
  engine::Resources::Load<A>(path);
  return std::static_pointer_cast<A>(engine::Resources::FindCached(typeid(A), path));
}

int ReadInt(const json& f, const char* key, int fallback, int min, int max, const std::string& path) {
  if (!f.contains(key)) return fallback;
  const json& v = f[key];
  // Compared as long long before the narrowing to int: 4294967296 would otherwise shrink to 0 and
  // pass. 3.0 is refused as well, since JSON holds it as a floating-point number.
  if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max)
    Fail(path, fmt::format("'{}' must be a whole number from {} to {}", key, min, max));
  return v.get<int>();
}
}  // namespace

MixerGroupRef MixerGroupRef::Read(const json& value) {
  if (value.is_null()) return {};
  if (!value.is_object() || !value.contains("mixer") || !value["mixer"].is_string() || !value.contains("group") ||
      !value["group"].is_string())
    throw std::runtime_error("a mixer group is written {\"mixer\": path, \"group\": name} or null");
  MixerGroupRef ref;
  ref.mixer = LoadShared<engine::AudioMixer>(value["mixer"].get<std::string>());
  // A raw pointer into the mixer, valid because ref holds the mixer too; copy both together.
  ref.group = &ref.mixer->group(value["group"].get<std::string>());
  return ref;
}

MixerSnapshotRef MixerSnapshotRef::Read(const json& value) {
  if (value.is_null()) return {};
  if (!value.is_object() || !value.contains("mixer") || !value["mixer"].is_string() || !value.contains("snapshot") ||
      !value["snapshot"].is_string())
    throw std::runtime_error("a mixer snapshot is written {\"mixer\": path, \"snapshot\": name} or null");
  MixerSnapshotRef ref;
  ref.mixer = LoadShared<engine::AudioMixer>(value["mixer"].get<std::string>());
  const std::string name = value["snapshot"].get<std::string>();
  // FindSnapshot reports an unknown name with null, so the throw is made here; an empty ref is
  // returned only for a JSON null.
  ref.snapshot = ref.mixer->FindSnapshot(name);
  if (!ref.snapshot) throw std::runtime_error(fmt::format("no mixer snapshot named \"{}\"", name));
  return ref;
}

std::shared_ptr<SoundDefinition> SoundDefinition::LoadAsset(const std::string& path) {
  const json f = engine::AuthoredJson::Parse(path);
  engine::LoadContext ctx(path);
  engine::AuthoredJson::RequireObject(f, "{\"clips\": [...], \"minVolume\": ..., ...}", ctx);
  // Without this a misspelt key would go unnoticed and its field would quietly keep the default. A
  // new field needs its key in this list as well as a read below.
  engine::AuthoredJson::RefuseUnknownKeys(
      f, {"clips", "randomVolume", "minVolume", "maxVolume", "clampVolume", "randomPitch", "minPitch", "maxPitch",
          "clampPitch", "minTimeDelay", "playCountBetweenMinTimeDelaySteps", "randomizeDelay", "spatialBlend", "loop",
          "selectMode", "mixerGroup", "fadeInTime", "fadeOutTime", "listenerId", "priority"},
      ctx);
  auto d = std::make_shared<SoundDefinition>();
  // The folder goes first, so a dot in a folder name can't cut the name; then only the last
  // extension goes: sounds/v1.2/hit.soft.json becomes hit.soft.
  d->name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  if (auto dot = d->name.find_last_of('.'); dot != std::string::npos) d->name.resize(dot);
  if (f.contains("clips")) {
    const json& clips = f["clips"];
    if (!clips.is_array() || clips.size() > kMaxClips)
      Fail(path, fmt::format("'clips' must be a list of at most {} sound files", kMaxClips));
    for (std::size_t i = 0; i < clips.size(); ++i) {
      if (!clips[i].is_string()) Fail(path, fmt::format("clips[{}] must be a sound file path", i));
      try {
        d->clips.push_back(LoadShared<engine::AudioClip>(clips[i].get<std::string>()));
      } catch (const std::exception& e) {
        // Adds the index to the loader's message, so the error tells which clip failed.
        Fail(fmt::format("{} clips[{}]", path, i), e.what());
      }
    }
  }
  constexpr double kBig = 1e6;
  d->randomVolume = ReadBool(f, "randomVolume", false, path);
  d->minVolume = ReadFloat(f, "minVolume", 0, 0, 1, path);
  d->maxVolume = ReadFloat(f, "maxVolume", 1, 0, 1, path);
  d->clampVolume = ReadBool(f, "clampVolume", true, path);
  d->randomPitch = ReadBool(f, "randomPitch", false, path);
  d->minPitch = ReadFloat(f, "minPitch", 1, engine::AudioSource::kMinPitch, engine::AudioSource::kMaxPitch, path);
  d->maxPitch = ReadFloat(f, "maxPitch", 1, engine::AudioSource::kMinPitch, engine::AudioSource::kMaxPitch, path);
  d->clampPitch = ReadBool(f, "clampPitch", true, path);
  d->minTimeDelay = ReadFloat(f, "minTimeDelay", 0, 0, 3600, path);
  d->playCountBetweenMinTimeDelaySteps = ReadInt(f, "playCountBetweenMinTimeDelaySteps", 0, 0, 10000, path);
  d->randomizeDelay = ReadBool(f, "randomizeDelay", false, path);
  d->spatialBlend = ReadFloat(f, "spatialBlend", 1, 0, 1, path);
  d->loop = ReadBool(f, "loop", false, path);
  if (f.contains("selectMode")) {
    if (!f["selectMode"].is_string() || !engine::EnumFromName(f["selectMode"].get<std::string>(), d->selectMode))
      Fail(path, fmt::format("'selectMode' must be one of {}", engine::EnumNameList<SelectMode>()));
  }
  if (f.contains("mixerGroup")) {
    try {
      d->mixerGroup = MixerGroupRef::Read(f["mixerGroup"]);
    } catch (const std::exception& e) {
      Fail(path + " mixerGroup", e.what());
    }
  }
  d->fadeInTime = ReadFloat(f, "fadeInTime", 0, 0, kBig, path);
  d->fadeOutTime = ReadFloat(f, "fadeOutTime", 0, 0, kBig, path);
  d->listenerId = ReadInt(f, "listenerId", 0, 0, kMaxListenerId, path);
  d->priority = ReadInt(f, "priority", 128, 0, 256, path);
  // Compared only after both bounds are read, since either may be a default: a file that sets
  // minPitch to 1.2 and leaves out maxPitch fails, because maxPitch is then 1. Equal bounds are
  // allowed.
  if (d->minVolume > d->maxVolume)
    Fail(path, fmt::format("'minVolume' {} is above 'maxVolume' {}", d->minVolume, d->maxVolume));
  if (d->minPitch > d->maxPitch)
    Fail(path, fmt::format("'minPitch' {} is above 'maxPitch' {}", d->minPitch, d->maxPitch));
  return d;
}

}  // namespace kestrune
