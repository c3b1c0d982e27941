/*
 * Gives a character's player, root motion and body a common baseline, so that settings of the
 * state before do not carry over. A state calls ResetForStateChange first and makes its own
 * changes afterwards, since the reverse order would overwrite them.
 */
#include "characters/states/character_state_utils.h"

#include "animation_sound/animation/sprite_animation_movement.h"
#include "animation_sound/animation/sprite_animation_player.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/states/character_state_manager.h"

namespace kestrune {

using Body = CharacterPhysicsRigidbodyStateUtils;

void CharacterStateUtils::ResetForStateChange(Character& character) {
  SpriteAnimationPlayer& player = character.animationPlayer.ref();
  player.endMode = SpriteAnimationPlayer::EndMode::Loop;
  player.queueEndMode = SpriteAnimationPlayer::QueueEndMode::Clear;
  player.isPlaying = true;
  SpriteAnimationMovement& movement = character.animationPlayerMovement.ref();
  movement.movementMode = SpriteAnimationMovementMode::MoveByOffsets;
  movement.offsetMultiplier = 1;
  CharacterPhysicsRigidbodyState& body = character.bodyState();
  Body::SetMaxFrictionForce(body, 15);
  Body::SetDrag(body, 1);
  Body::SetCurrentMaxSpeed(body, 11.71875f);
  character.stateManager.ref().isIdle = false;
}

void CharacterStateUtils::MovePhysicsObjectToAnimObject(Character& character) {
  CharacterPhysicsRigidbodyState& body = character.bodyState();
  Body::SetPhysicsPosition(body, character.visiblePosition());
  // The velocity goes too, as a body that kept it would drift away from the sprite it was just put
  // under.
  Body::SetPhysicsVelocity(body, {0.0f, 0.0f});
}

}  // namespace kestrune
