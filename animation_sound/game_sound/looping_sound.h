#pragma once

#include "animation_sound/sound/sound_definition.h"
#include "animation_sound/sound/sound_instance.h"
#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The normalized start volume of a sibling LoopingSound.
class AudioVolume : public AutoSystemData<AudioVolume> {
  KESTRUNE_COMPONENT(AudioVolume, AutoSystemData<AudioVolume>)

 public:
  static void DescribeFields(engine::FieldSet<AudioVolume>& f);
  float volume = 1;
};

// A loop that follows its object and that other components drive: they read soundInstance and
// set its normalized volume and pitch every frame, right after this component's system.
class LoopingSound : public AutoSystemData<LoopingSound> {
  KESTRUNE_COMPONENT(LoopingSound, AutoSystemData<LoopingSound>)

 public:
  static void DescribeFields(engine::FieldSet<LoopingSound>& f);

  engine::AssetRef<SoundDefinition> sound;  // expected to loop
  HeldSoundInstance soundInstance;          // none once its play ended, even if the pool reused it

  // Starts the loop when none is held (frame order 190). A refused play is tried again next
  // frame, and so is a loop whose sound ended.
  struct Sys : SimpleSystem<LoopingSound> {
    void OnUpdateInstance(LoopingSound& sound) override;
  };
};

}  // namespace kestrune
