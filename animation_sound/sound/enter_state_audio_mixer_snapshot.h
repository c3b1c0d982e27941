#pragma once

#include <memory>

#include "animation_sound/sound/sound_definition.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/files/field_set.h"
#include "engine/core/files/fields.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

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

