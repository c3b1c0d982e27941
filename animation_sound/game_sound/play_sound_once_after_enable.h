#pragma once

#include "animation_sound/sound/sound_definition.h"
#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Plays a sound at the first update after every enable but the first of the component's life:
// a disable asks for it, the next update plays it. The sound outlives its object.
class PlaySoundOnceAfterEnable : public AutoSystemData<PlaySoundOnceAfterEnable> {
  KESTRUNE_COMPONENT(PlaySoundOnceAfterEnable, AutoSystemData<PlaySoundOnceAfterEnable>)

 public:
  static void DescribeFields(engine::FieldSet<PlaySoundOnceAfterEnable>& f);

  bool requested = false;
  engine::AssetRef<SoundDefinition> soundDefinition;

  // Plays a requested sound (frame order 221; enabled components only).
  struct UpdateSys : SimpleSystem<PlaySoundOnceAfterEnable> {
    void OnUpdateInstance(PlaySoundOnceAfterEnable& sound) override;
  };
  // Asks for the sound when the component is disabled.
  struct ReactiveEnableSys : ReactiveDisableSystem<PlaySoundOnceAfterEnable> {
    void OnDisable(PlaySoundOnceAfterEnable& sound) override { sound.requested = true; }
  };
};

}  // namespace kestrune
