/*
 * Lists the game sound systems and component types for their two registries, one function for
 * each. The lists do not match one to one: some components have two systems, and AudioVolume has
 * none.
 */
#include "animation_sound/game_sound/game_sound_systems.h"

#include "animation_sound/game_sound/animation_event_to_audio.h"
#include "animation_sound/game_sound/input_feedback_audio.h"
#include "animation_sound/game_sound/linear_sound.h"
#include "animation_sound/game_sound/looping_sound.h"
#include "animation_sound/game_sound/play_sound_once_after_enable.h"
#include "animation_sound/game_sound/sound_on_collision_enter.h"
#include "animation_sound/game_sound/sound_on_collision_stay.h"
#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"

namespace kestrune {

void RegisterGameSoundSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(LoopingSound::Sys));
  registry.Register(KESTRUNE_SYSTEM(LinearSound::Sys));
  registry.Register(KESTRUNE_SYSTEM(PlaySoundOnceAfterEnable::UpdateSys));
  registry.Register(KESTRUNE_SYSTEM(SoundOnCollisionEnter::UpdateSys));
  registry.Register(KESTRUNE_SYSTEM(SoundOnCollisionStay::UpdateSys));
  registry.Register(KESTRUNE_SYSTEM(InputFeedbackAudio::Sys));
  // Has to see this frame's events before SpriteAnimationPlayerEvents::ClearSys, registered with
  // the animation systems, empties them.
  registry.Register(KESTRUNE_SYSTEM(AnimationEventToAudio::Sys));
  registry.Register(KESTRUNE_SYSTEM(SoundOnCollisionEnter::OnCollisionSys));
  registry.Register(KESTRUNE_SYSTEM(SoundOnCollisionStay::OnCollisionSys));
  // The other half of PlaySoundOnceAfterEnable, whose UpdateSys is listed above. As with the two
  // collision sounds, both entries belong to one component, so adding or removing it means
  // touching both.
  registry.Register(KESTRUNE_SYSTEM(PlaySoundOnceAfterEnable::ReactiveEnableSys));
}

void RegisterGameSoundComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<SoundOnCollisionEnter>();
  ComponentRegistry::Register<SoundOnCollisionStay>();
  ComponentRegistry::Register<LoopingSound>();
  // LoopingSound::Sys reads this from the same object as the start volume of a loop, so no system
  // is registered for it.
  ComponentRegistry::Register<AudioVolume>();
  ComponentRegistry::Register<LinearSound>();
  ComponentRegistry::Register<PlaySoundOnceAfterEnable>();
  ComponentRegistry::Register<AnimationEventToAudio>();
  ComponentRegistry::Register<InputFeedbackAudio>();
}

}  // namespace kestrune
