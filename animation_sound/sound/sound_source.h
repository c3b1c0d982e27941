#pragma once

#include "animation_sound/sound/sound_definition.h"
#include "animation_sound/sound/sound_instance.h"
#include "engine/core/objects/component.h"
#include "engine/core/files/resources.h"

namespace kestrune {

// Gives the sound a SoundSource starts this output group.
class MixerOverride : public engine::Component {
  KESTRUNE_COMPONENT(MixerOverride, engine::Component)

 public:
  MixerGroupRef mixerGroup;
  static void DescribeFields(engine::FieldSet<MixerOverride>& f);
};

// Keeps one following sound playing on its object: late in every frame a lost sound is started
// again; disabling the component stops it with the definition's fade-out.
class SoundSource : public engine::Component {
  KESTRUNE_COMPONENT(SoundSource, engine::Component)

 public:
  engine::AssetRef<SoundDefinition> soundDefinition;
  float startVolume = 1;  // normalized
  float startPitch = 1;   // normalized
  HeldSoundInstance instance;  // none once its play ended, even if the pool reused the object

  static void DescribeFields(engine::FieldSet<SoundSource>& f);
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate();
  // Runs LateUpdate of every enabled SoundSource (the audio root puts it into the frame).
  static void LateUpdateAll();

 private:
  int place_ = -1;
};

}  // namespace kestrune
