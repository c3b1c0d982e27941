#pragma once

#include <memory>
#include <vector>

#include "animation_sound/sound/sound_definition.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The play state of one definition: its shuffle bag, its throttle window and its live count.
class SoundDefinitionPlayer : public AutoSystemData<SoundDefinitionPlayer> {
  KESTRUNE_COMPONENT(SoundDefinitionPlayer, AutoSystemData<SoundDefinitionPlayer>)

 public:
  std::shared_ptr<SoundDefinition> definition;
  std::shared_ptr<engine::AudioClip> lastPlayedClip;
  std::vector<std::shared_ptr<engine::AudioClip>> clipPool;  // the shuffle bag, refilled in place
  int playCountBetweenMinTimeDelaySteps = 0;  // plays accepted in the current window
  float lastPlayTime = -999;                  // game time that opened the current window
  int currentPlayCount = 0;                   // live instances counted last frame
};

// Clears the live counts before the instance system counts them again.
struct SoundPlayerCounterReset : SimpleSystem<SoundDefinitionPlayer> {
  void OnUpdateInstance(SoundDefinitionPlayer& player) override { player.currentPlayCount = 0; }
};

}  // namespace kestrune
