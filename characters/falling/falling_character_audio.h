#pragma once

#include "animation_sound/sound/sound_definition.h"
#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The sounds of a fall from the sky, each played once per sub-object at its character: the
// woosh once the body is 45 units or less from the ground, the impact at the touch-down.
class FallingCharacterAudio : public AutoSystemData<FallingCharacterAudio>, public IPoolInitHandler {
  KESTRUNE_COMPONENT(FallingCharacterAudio, AutoSystemData<FallingCharacterAudio>)

 public:
  static void DescribeFields(engine::FieldSet<FallingCharacterAudio>& f);

  engine::AssetRef<SoundDefinition> impactSound;
  engine::AssetRef<SoundDefinition> wooshSound;
  bool wooshPlayed = false;
  bool impactSoundPlayed = false;

  static constexpr float kWooshDistance = 45.0f;

  void InitFromPoolBeforeEnable() override { wooshPlayed = impactSoundPlayed = false; }

  struct Sys : SimpleSystem<FallingCharacterAudio> {
    void OnUpdateInstance(FallingCharacterAudio& audio) override;
  };
};

}  // namespace kestrune
