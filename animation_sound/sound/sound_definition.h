#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/handle.h"

namespace kestrune {

class SoundDefinitionPlayer;

// A group of a mixer asset, written {"mixer": "sounds/mixer.json", "group": "Effects"} or null.
struct MixerGroupRef {
  std::shared_ptr<engine::AudioMixer> mixer;  // keeps the group alive
  engine::AudioMixerGroup* group = nullptr;
  engine::AudioMixerGroup* get() const { return group; }
  // Throws naming what is wrong (no such mixer file, no such group).
  static MixerGroupRef Read(const nlohmann::json& value);
};

// A snapshot of a mixer asset, written {"mixer": "sounds/mixer.json", "snapshot": "Quiet"} or null.
struct MixerSnapshotRef {
  std::shared_ptr<engine::AudioMixer> mixer;  // keeps the snapshot alive
  const engine::AudioMixerSnapshot* snapshot = nullptr;
  const engine::AudioMixerSnapshot* get() const { return snapshot; }
  // Throws naming what is wrong (no such mixer file, no such snapshot).
  static MixerSnapshotRef Read(const nlohmann::json& value);
};

// An authored sound: which clips to play, how loud and how high, how often, and how it is heard.
// Loaded from a JSON file under the asset folder (assets/README.md); every number is checked.
class SoundDefinition {
 public:
  enum class SelectMode { Random = 0, InOrder = 1 };

  std::string name;  // the file name without folder and extension
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  bool randomVolume = false;
  float minVolume = 0, maxVolume = 1;
  bool clampVolume = true;
  bool randomPitch = false;
  float minPitch = 1, maxPitch = 1;
  bool clampPitch = true;
  float minTimeDelay = 0;  // seconds: the throttle window (0: no throttle)
  int playCountBetweenMinTimeDelaySteps = 0;  // further plays accepted within one window
  bool randomizeDelay = false;
  float spatialBlend = 1;
  bool loop = false;
  SelectMode selectMode = SelectMode::Random;
  MixerGroupRef mixerGroup;
  float fadeInTime = 0;   // seconds
  float fadeOutTime = 0;  // seconds
  int listenerId = 0;
  int priority = 128;
  engine::Handle<SoundDefinitionPlayer> playerInstance;  // run-time play state

  static constexpr int kMaxClips = 256;
  static constexpr int kMaxListenerId = 63;
  static std::shared_ptr<SoundDefinition> LoadAsset(const std::string& path);
};

// A component on a pooled sound object that overrides the definition's listener id.
class IAudioSourceSettings {
 public:
  virtual ~IAudioSourceSettings() = default;
  virtual int listenerId() const = 0;
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::SoundDefinition::SelectMode> {
  using E = kestrune::SoundDefinition::SelectMode;
  static constexpr std::array<std::pair<std::string_view, E>, 2> values{{{"Random", E::Random}, {"InOrder", E::InOrder}}};
};

template <>
struct kestrune::engine::FieldCodec<kestrune::MixerGroupRef> {
  static void Read(const json& v, kestrune::MixerGroupRef& out, LoadContext& ctx) {
    try {
      out = kestrune::MixerGroupRef::Read(v);
    } catch (const std::exception& e) {
      ctx.Fail(e.what());
    }
  }
};

template <>
struct kestrune::engine::FieldCodec<kestrune::MixerSnapshotRef> {
  static void Read(const json& v, kestrune::MixerSnapshotRef& out, LoadContext& ctx) {
    try {
      out = kestrune::MixerSnapshotRef::Read(v);
    } catch (const std::exception& e) {
      ctx.Fail(e.what());
    }
  }
};
