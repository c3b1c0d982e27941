#pragma once

#include "animation_sound/sound/sound_instance.h"
#include "animation_sound/sound/sound_definition.h"
#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "logic/values/value_mapping.h"
#include "mechanics/squeeze/squeeze_source.h"

namespace kestrune {

// The squeak of a squeeze kid: a loop started silent, louder and higher the faster its physics
// source moves.
class SqueezeAudio : public AutoSystemData<SqueezeAudio> {
  KESTRUNE_COMPONENT(SqueezeAudio, AutoSystemData<SqueezeAudio>)

 public:
  static void DescribeFields(engine::FieldSet<SqueezeAudio>& f);
  engine::AssetRef<SoundDefinition> soundDefinition;
  HeldSoundInstance instance;  // none until started, and again once its play ended
  ValueMapping velocityToPitchMapping{0, 10, 0, 1};
  ValueMapping velocityToVolumeMapping{0, 10, 0, 1};
  KeptBeside<SqueezeInput> keptInput;  // runtime

  struct Sys : SimpleSystem<SqueezeAudio> {
    void OnUpdateInstance(SqueezeAudio& audio) override;
  };
};

}  // namespace kestrune
