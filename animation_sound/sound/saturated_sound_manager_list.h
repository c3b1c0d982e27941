#pragma once

#include "animation_sound/sound/saturated_sound_player.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The scene's batched players, reached through FirstInstance: characters put their step
// requests into stepPlayer.
class SaturatedSoundManagerList : public AutoSystemData<SaturatedSoundManagerList> {
  KESTRUNE_COMPONENT(SaturatedSoundManagerList, AutoSystemData<SaturatedSoundManagerList>)

 public:
  static void DescribeFields(engine::FieldSet<SaturatedSoundManagerList>& f);

  engine::Handle<SaturatedSoundPlayer> stepPlayer;
  engine::Handle<SaturatedSoundPlayer> clapPlayer;  // a second slot; nothing plays through it yet
};

// Before a scene's saved state returns, the step player hears from every distance again.
class BeforeSceneRestore_ResetSaturatedSound : public SimpleSystem<SaturatedSoundManagerList> {
 public:
  void OnUpdateInstance(SaturatedSoundManagerList& list) override;
};

}  // namespace kestrune
