#pragma once

#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/core/field_set.h"
#include "engine/core/fields.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A snapshot of a mixer asset, written {"mixer": "sounds/mixer.json", "snapshot": "Menu"} or null.
struct MixerSnapshotRef {
  std::shared_ptr<engine::AudioMixer> mixer;  // keeps the snapshot alive
  const engine::AudioMixerSnapshot* snapshot = nullptr;
  // Throws naming what is wrong (no such mixer file, no such snapshot).
  static MixerSnapshotRef Read(const nlohmann::json& value);
};

// On a state object of an ObjectFSM: moves the mix to `snapshot` over transitionTime seconds
// whenever the state is entered.
class EnterState_AudioMixerSnapshot : public AutoSystemData<EnterState_AudioMixerSnapshot> {
  KESTRUNE_COMPONENT(EnterState_AudioMixerSnapshot, AutoSystemData<EnterState_AudioMixerSnapshot>)

 public:
  static void DescribeFields(engine::FieldSet<EnterState_AudioMixerSnapshot>& f);
  MixerSnapshotRef snapshot;
  float transitionTime = 0.5f;  // s, 0..kMaxTransitionTime

  static constexpr float kMaxTransitionTime = 3600;
  // UISystemsGroup 25.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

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
