#include "animation_sound/animation_sound_components.h"
#include "animation_sound/audio_system_manager.h"
#include "animation_sound/sound_definition_player.h"
#include "animation_sound/sound_instance.h"
#include "framework/system/system_registry.h"

namespace kestrune {

void RegisterAnimationSoundSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(SoundPlayerCounterReset));
  registry.Register(KESTRUNE_SYSTEM(SoundInstanceSystem_LateUpdate));
  registry.Register(KESTRUNE_SYSTEM(AudioSystemManager::ReactiveSys));
}

}  // namespace kestrune
