#pragma once

#include <array>

#include "animation_sound/sound/sound_definition.h"
#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Blends two snapshots of one mixer by the FloatValue on the same object: 0 is all snapshot1,
// 1 all snapshot2, values beyond clamped.
class SetAudioMixerSnapshotFromFloatLerp : public AutoSystemData<SetAudioMixerSnapshotFromFloatLerp> {
  KESTRUNE_COMPONENT(SetAudioMixerSnapshotFromFloatLerp, AutoSystemData<SetAudioMixerSnapshotFromFloatLerp>)

 public:
  float transitionTime = 1;  // seconds: the lag of the mix behind the value
  MixerSnapshotRef snapshot1, snapshot2;  // of the same mixer (checked when loaded)

  static void DescribeFields(engine::FieldSet<SetAudioMixerSnapshotFromFloatLerp>& f);

  // Frame order 373: every frame starts a new weighted transition toward the current value.
  struct Sys : UpdateSystem {
    void OnUpdate() override;

   private:
    // Refilled on every use, so a blend allocates nothing.
    std::array<const engine::AudioMixerSnapshot*, 2> snapshots_{};
    std::array<float, 2> weights_{};
  };

 private:
  bool reported_ = false;  // a missing snapshot is logged once
};

}  // namespace kestrune
