/*
 * Works out where a character's sprite should walk and whether that calls for a step.
 * UpdateVisualTargetState rewrites every field of the visual state from the body, the physics
 * target and the running animation. RequireStep only reads that result, so its answer is as old as
 * the last update. Both dereference settings().steps to get the smallest move or speed, so a step
 * collection must be set.
 */
#include "characters/movement/character_visual_target_state.h"

#include <glm/geometric.hpp>

#include "animation_sound/animation/sprite_animation_movement.h"
#include "characters/entity/character.h"
#include "characters/movement/character_movement_settings_manager.h"
#include "characters/movement/character_physics_target_state.h"
#include "engine/core/objects/component_registration.h"

namespace kestrune {

void CharacterVisualTargetState::ResetToDefaults() {
  targetDistance = 0;
  vectorToTarget = currentPosition = targetPosition = targetVelocity = glm::vec2(0.0f);
  positionReachState = velocityReachState = TargetReachState::TryingToReach;
  hasTargetPosition = false;
}

void CharacterVisualTargetStateUtils::UpdateVisualTargetState(Character& character) {
  if (!character.HasBody()) return;
  CharacterMovementSettings& s = character.settingsManager().settings();
  const CharacterPhysicsTargetState& t = character.targetState();
  CharacterVisualTargetState& v = character.visualTargetState();
  const glm::vec2 bodyPosition = character.physicsPosition();
  const glm::vec2 bodyVelocity = character.physicsVelocity();
  // Without a position target the sprite heads for where the body will be shortly: a body at (2,
  // 0) moving at (1, 0) with an extrapolationTime of 0.5 gives (2.5, 0).
  const glm::vec2 extrapolated = bodyPosition + bodyVelocity * s.extrapolationTime;
  glm::vec2 targetPosition = extrapolated;
  glm::vec2 targetVelocity = bodyVelocity;
  v.hasTargetPosition = false;
  switch (t.targetMode) {
    case CharacterMovementTargetMode::Position:
      targetPosition = t.targetPosition;
      targetVelocity = t.targetVelocity;
      v.hasTargetPosition = true;
      break;
    // The extrapolated point stays the target here, so hasTargetPosition remains false although
    // targetPosition is filled.
    case CharacterMovementTargetMode::Velocity:
      targetVelocity = t.targetVelocity;
      break;
    case CharacterMovementTargetMode::None:
      break;
  }
  v.currentPosition = character.visiblePosition();
  v.vectorToTarget = targetPosition - v.currentPosition;
  v.targetDistance = glm::length(v.vectorToTarget);
  v.targetPosition = targetPosition;
  v.targetVelocity = targetVelocity;
  const float minMove = StepSequenceCollectionUtils::GetMinMoveDist(*s.steps);
  v.positionReachState = v.targetDistance < minMove ? TargetReachState::Reached : TargetReachState::TryingToReach;
  const SpriteAnimationMovement* movement = character.animationPlayerMovement.get();
  // With no movement animation the sprite counts as standing, so only a target speed below 0.01 is
  // then Reached.
  const glm::vec2 spriteVelocity = movement ? movement->velocity : glm::vec2(0.0f);
  v.velocityReachState =
      glm::length(targetVelocity - spriteVelocity) < 0.01f ? TargetReachState::Reached : TargetReachState::TryingToReach;
}

bool CharacterTargetUtils::RequireStep(const Character& character) {
  CharacterMovementSettings& s = character.settingsManager().settings();
  const CharacterVisualTargetState& v = character.visualTargetState();
  switch (s.followMode) {
    case CharacterFollowMode::SlideOffsets:
      return v.targetDistance > StepSequenceCollectionUtils::GetMinMoveDist(*s.steps);
    case CharacterFollowMode::SyncWithPhysics: {
      const float minSpeed = StepSequenceCollectionUtils::GetMinMoveSpeed(*s.steps);
      // Squares are compared to spare a root: velocity (0.6, 0.8) gives 1, which beats a minimum
      // speed of 0.5 squared, 0.25.
      return glm::dot(v.targetVelocity, v.targetVelocity) > minSpeed * minSpeed;
    }
    case CharacterFollowMode::None:
      break;
  }
  return false;
}

template void engine::ComponentRegistry::Register<CharacterVisualTargetState>();

}  // namespace kestrune
