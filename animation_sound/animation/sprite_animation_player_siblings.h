#pragma once

#include "animation_sound/animation/indexed_handle.h"
#include "animation_sound/animation/sprite_animation_audio.h"
#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_movement.h"
#include "animation_sound/animation/sprite_animation_player.h"
#include "animation_sound/animation/sprite_animation_player_events.h"
#include "animation_sound/animation/sprite_animation_rendering.h"

namespace kestrune {

// The siblings a player found on its first enable, followed through the per-type index of its
// own object instead of the object table; none when there is none or it is gone.
inline SpriteAnimationRendering* SpriteAnimationPlayer::rendering() const {
  return FollowThroughIndex(renderingComponent, objectIndex());
}
inline SpriteAnimationMovement* SpriteAnimationPlayer::movement() const {
  return FollowThroughIndex(movementComponent, objectIndex());
}
inline SpriteAnimationAudio* SpriteAnimationPlayer::audio() const {
  return FollowThroughIndex(audioComponent, objectIndex());
}
inline SpriteAnimationDirection* SpriteAnimationPlayer::direction() const {
  return FollowThroughIndex(directionComponent, objectIndex());
}
inline SpriteAnimationPlayerEvents* SpriteAnimationPlayer::events() const {
  return FollowThroughIndex(eventComponent, objectIndex());
}

}  // namespace kestrune
