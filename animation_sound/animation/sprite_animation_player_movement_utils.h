#pragma once

#include <glm/vec2.hpp>

#include "animation_sound/animation/sprite_animation_player.h"

namespace kestrune {

// Root motion and target following of a player's object. Every operation does nothing without
// both a movement and a direction component, and the target modes nothing without a target.
struct SpriteAnimationPlayerMovementUtils {
  using Player = SpriteAnimationPlayer;

  // The look angle, or with the lock the angle of the sprite set the current frame shows for
  // it, so that root motion turns in the steps of the authored directions. 0 without direction.
  static float GetActualAngle(const Player& p, bool lockRotationToActualFrameRotation);
  // Adds a view offset (world units) to objectToMove, turned into the game plane.
  static void MoveByOffsets(Player& p, glm::vec2 offsets);
  static void MoveByStartOffsets(Player& p, bool lock);
  static void MoveByCurrentFrameOffsets(Player& p, bool lock);
  static void MoveDirectlyToTarget(Player& p);
  static void SlideToTarget(Player& p);
};

}  // namespace kestrune
