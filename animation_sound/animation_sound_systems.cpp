/*
 * Hands the sprite animation and sound systems to the system registry and adds three reset hooks
 * for state kept apart from the components. No system runs here: they are only registered under
 * their names, and later meet through the data they share, such as the animation events held for a
 * frame. The systems of the game sound components are registered by a function of their own, yet
 * they may use the same data, so moving a system within the frame has to be weighed against those
 * as well.
 */
#include "animation_sound/animation_sound_systems.h"

#include "animation_sound/animation/animation_problems.h"
#include "animation_sound/animation/frame_sound_player.h"
#include "animation_sound/animation/play_animation_once_after_enable.h"
#include "animation_sound/animation/sprite_animation_player.h"
#include "animation_sound/animation/sprite_animation_player_events.h"
#include "animation_sound/animation/sprite_animation_player_systems.h"
#include "animation_sound/animation_sound_components.h"
#include "animation_sound/sound/audio_system_manager.h"
#include "animation_sound/sound/enter_state_audio_mixer_snapshot.h"
#include "animation_sound/sound/override_audio_scale.h"
#include "animation_sound/sound/saturated_sound_distance_filter.h"
#include "animation_sound/sound/saturated_sound_manager_list.h"
#include "animation_sound/sound/saturated_sound_player.h"
#include "animation_sound/sound/set_audio_mixer_snapshot_from_float_lerp.h"
#include "animation_sound/sound/set_sound_distance.h"
#include "animation_sound/sound/sound_definition_player.h"
#include "animation_sound/sound/sound_distance.h"
#include "animation_sound/sound/sound_instance.h"
#include "engine/core/objects/reset_hooks.h"
#include "framework/system/system_registry.h"

namespace kestrune {

void RegisterAnimationSoundSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(FrameTickSystemAnimationSystemSettings_PreUpdate));
  registry.Register(KESTRUNE_SYSTEM(OverrideAudioScale::Sys));
  registry.Register(KESTRUNE_SYSTEM(SpriteAnimationPlayer_PrepareAndStepSystem));
  registry.Register(KESTRUNE_SYSTEM(SpriteAnimationPlayer_SendEventsAndFinishAnimationsSystem));
  registry.Register(KESTRUNE_SYSTEM(SpriteAnimationPlayer_ApplyEndModeSystem));
  registry.Register(KESTRUNE_SYSTEM(SpriteAnimationPlayer_PlayAnimationsSystem));
  registry.Register(KESTRUNE_SYSTEM(PlayAnimationOnceAfterEnable::UpdateSys));
  registry.Register(KESTRUNE_SYSTEM(SaturatedSoundPlayer::SortByDistanceSys));
  registry.Register(KESTRUNE_SYSTEM(SaturatedSoundDistanceFilter::Sys));
  registry.Register(KESTRUNE_SYSTEM(SaturatedSoundPlayer::PlaySoundsSys));
  registry.Register(KESTRUNE_SYSTEM(SetAudioMixerSnapshotFromFloatLerp::Sys));
  registry.Register(KESTRUNE_SYSTEM(SpriteAnimationPlayer_PlayAudioSystem));
  registry.Register(KESTRUNE_SYSTEM(SpriteAnimationPlayer_UpdateSpritesSystem));
  registry.Register(KESTRUNE_SYSTEM(SpriteAnimationPlayer_MoveLateUpdateSystem));
  // AnimationEventToAudio::Sys reads the same events at frame order 375, so this clearing has its
  // place after it, at 379. Were the events cleared first, that system would find none and play
  // nothing.
  registry.Register(KESTRUNE_SYSTEM(SpriteAnimationPlayerEvents::ClearSys));
  registry.Register(KESTRUNE_SYSTEM(SpriteAnimationPlayer_EnableReactiveSystem));
  registry.Register(KESTRUNE_SYSTEM(SpriteAnimationPlayer_DisableReactiveSystem));
  registry.Register(KESTRUNE_SYSTEM(PlayAnimationOnceAfterEnable::ReactiveEnableSystem));
  registry.Register(KESTRUNE_SYSTEM(SoundPlayerCounterReset));
  registry.Register(KESTRUNE_SYSTEM(SoundInstanceSystem_LateUpdate));
  registry.Register(KESTRUNE_SYSTEM(SetSoundDistance::Sys));
  registry.Register(KESTRUNE_SYSTEM(UpdateSoundDistanceSystem));
  registry.Register(KESTRUNE_SYSTEM(AudioSystemManager::ReactiveSys));
  registry.Register(KESTRUNE_SYSTEM(BeforeSceneRestore_ResetSaturatedSound));
  registry.Register(KESTRUNE_SYSTEM(BeforeSceneRestore_ResetAudioScale));
  registry.Register(KESTRUNE_SYSTEM(EnterState_AudioMixerSnapshot::Sys));
  // One level for the three hooks, so that a reset of this level takes them together and none of
  // them keeps values from before it.
  constexpr auto level = engine::ResetLevel::InputAnimationSound;
  engine::ResetHooks::Add("animation_sound.FrameSounds", level, &FrameSounds::Reset);
  engine::ResetHooks::Add("animation_sound.AnimationProblemReports", level, &ResetAnimationProblemReports);
  // The tick time is a static value that no scene object owns, so it would carry its last value
  // past a reset; the hook puts the starting one back.
  engine::ResetHooks::Add("animation_sound.SpriteAnimationTickTime", level, [] {
    SpriteAnimationTickTime::deltaTime = SpriteAnimationTickTime::kStartDeltaTime;
  });
}

}  // namespace kestrune
