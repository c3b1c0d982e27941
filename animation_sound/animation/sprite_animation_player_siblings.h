#pragma once

#include "animation_sound/animation/indexed_handle.h"
#include "animation_sound/animation/sprite_animation_audio.h"
#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_movement.h"
#include "animation_sound/animation/sprite_animation_player.h"
#include "animation_sound/animation/sprite_animation_player_events.h"
#include "animation_sound/animation/sprite_animation_rendering.h"

namespace kestrune {

// The siblings a player found on its first enable, followed through the targets it keeps; none
// when there is none or it is gone. Any release of a sibling makes every player forget its
// targets once.
[[gnu::always_inline]] inline void SpriteAnimationPlayer::SyncSiblings() const {
  if (siblingsReleases_ != SpriteAnimationSiblingReleases::count) [[unlikely]] ForgetSiblings();
}
inline SpriteAnimationRendering* SpriteAnimationPlayer::rendering() const {
  SyncSiblings();
  return FollowKept(renderingTarget_, renderingComponent);
}
inline SpriteAnimationMovement* SpriteAnimationPlayer::movement() const {
  SyncSiblings();
  return FollowKept(movementTarget_, movementComponent);
}
inline SpriteAnimationAudio* SpriteAnimationPlayer::audio() const {
  SyncSiblings();
  return FollowKept(audioTarget_, audioComponent);
}
inline SpriteAnimationDirection* SpriteAnimationPlayer::direction() const {
  SyncSiblings();
  return FollowKept(directionTarget_, directionComponent);
}
[[gnu::always_inline]] inline void SpriteAnimationPlayer::FollowRenderingAndDirection(
    SpriteAnimationRendering*& rendering, const SpriteAnimationDirection*& direction) const {
  SyncSiblings();
  rendering = FollowKept(renderingTarget_, renderingComponent);
  direction = FollowKept(directionTarget_, directionComponent);
}
inline SpriteAnimationPlayerEvents* SpriteAnimationPlayer::events() const {
  SyncSiblings();
  return FollowKept(eventsTarget_, eventComponent);
}

}  // namespace kestrune
