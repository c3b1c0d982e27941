/*
 * Makes the sprite animation and sound component types known to the engine's component registry,
 * for use in scene files. One function does it, as a flat run of calls with one type each, and
 * keeps no state of its own. The calls only use the Register template; its explicit instantiation
 * stands with the component's own code, as it does for AudioSystemManager. A component added in
 * that way takes both steps: the instantiation beside its code and a call in this list.
 */
#include "animation_sound/animation_sound_components.h"

#include "animation_sound/animation/play_animation_once_after_enable.h"
#include "animation_sound/animation/sprite_animation_audio.h"
#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_movement.h"
#include "animation_sound/animation/sprite_animation_player.h"
#include "animation_sound/animation/sprite_animation_player_events.h"
#include "animation_sound/animation/sprite_animation_rendering.h"
#include "animation_sound/sound/audio_atmo_selector.h"
#include "animation_sound/sound/audio_mixer_manager.h"
#include "animation_sound/sound/audio_system_manager.h"
#include "animation_sound/sound/enter_state_audio_mixer_snapshot.h"
#include "animation_sound/sound/override_audio_scale.h"
#include "animation_sound/sound/saturated_sound_distance_filter.h"
#include "animation_sound/sound/saturated_sound_manager_list.h"
#include "animation_sound/sound/saturated_sound_player.h"
#include "animation_sound/sound/set_audio_mixer_snapshot_from_float_lerp.h"
#include "animation_sound/sound/set_sound_distance.h"
#include "animation_sound/sound/sound_distance.h"
#include "animation_sound/sound/sound_instance.h"
#include "animation_sound/sound/sound_source.h"
#include "engine/core/objects/component_registry.h"

namespace kestrune {

void RegisterAnimationSoundComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<SpriteAnimationPlayer>();
  ComponentRegistry::Register<EnterState_AudioMixerSnapshot>();
  ComponentRegistry::Register<SpriteAnimationMovement>();
  ComponentRegistry::Register<SpriteAnimationDirection>();
  // No included header bears this type's name; it comes in through one of the others, as do
  // PlayRandomSpriteAnimation, Test_AnimationPlayer and MixerOverride further down. An include
  // that looks spare may still be needed.
  ComponentRegistry::Register<RandomizeAnimationDirection>();
  ComponentRegistry::Register<SpriteAnimationRendering>();
  ComponentRegistry::Register<SpriteAnimationAudio>();
  ComponentRegistry::Register<SpriteAnimationPlayerEvents>();
  ComponentRegistry::Register<PlayAnimationOnceAfterEnable>();
  ComponentRegistry::Register<PlayRandomSpriteAnimation>();
  ComponentRegistry::Register<Test_AnimationPlayer>();
  // The full name reaches the same functions as the alias does. These two are the engine's own
  // types; the set-up code of AudioSystemManager adds both, the source to its template sound and
  // the listener to a root without one.
  engine::ComponentRegistry::Register<engine::AudioSource>();
  engine::ComponentRegistry::Register<engine::AudioListener>();
  engine::ComponentRegistry::Register<AudioSystemManager>();
  engine::ComponentRegistry::Register<SoundInstance>();
  engine::ComponentRegistry::Register<SoundSource>();
  engine::ComponentRegistry::Register<MixerOverride>();
  engine::ComponentRegistry::Register<SaturatedSoundManagerList>();
  engine::ComponentRegistry::Register<SaturatedSoundPlayer>();
  engine::ComponentRegistry::Register<SaturatedSoundDistanceFilter>();
  engine::ComponentRegistry::Register<SetSoundDistance>();
  engine::ComponentRegistry::Register<SoundDistance>();
  engine::ComponentRegistry::Register<OverrideAudioScale>();
  engine::ComponentRegistry::Register<AudioAtmoSelector>();
  engine::ComponentRegistry::Register<AudioMixerManager>();
  engine::ComponentRegistry::Register<SetAudioMixerSnapshotFromFloatLerp>();
}

}  // namespace kestrune
