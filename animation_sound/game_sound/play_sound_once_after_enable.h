#pragma once

#include "animation_sound/sound/sound_definition.h"
#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Plays a sound after every enable but the first of the component's life: a disable asks for
// it and the enable that follows plays it at once, so an object switched off and on again by a
// tap is heard in that frame. The sound outlives its object.
class PlaySoundOnceAfterEnable : public AutoSystemData<PlaySoundOnceAfterEnable> {
  KESTRUNE_COMPONENT(PlaySoundOnceAfterEnable, AutoSystemData<PlaySoundOnceAfterEnable>)

 public:
  static void DescribeFields(engine::FieldSet<PlaySoundOnceAfterEnable>& f);

  bool requested = false;
  engine::AssetRef<SoundDefinition> soundDefinition;

  // Plays a request the enable left open (frame order 221; enabled components only).
  struct UpdateSys : SimpleSystem<PlaySoundOnceAfterEnable> {
    void OnUpdateInstance(PlaySoundOnceAfterEnable& sound) override { sound.PlayRequested(); }
  };
  // Asks for the sound when the component is disabled, and plays it when it is enabled again.
  struct ReactiveEnableSys : ReactiveDisableSystem<PlaySoundOnceAfterEnable> {
    void Register() override;
    void Unregister() override;
    void OnDisable(PlaySoundOnceAfterEnable& sound) override { sound.requested = true; }

   private:
    static void OnEnabled(void* self, PlaySoundOnceAfterEnable* sound);
  };

  // Plays the sound if one is asked for, once.
  void PlayRequested();
};

}  // namespace kestrune
