/*
 * Plays the knock-over animation and then passes the character on to Lie. Entry makes the body
 * kinematic, turns the character away from the source of the hit and starts the animation with a
 * callback; the callback turns the character round and requests Lie. forceSourceObject has to be
 * set before entry, because it is read there once.
 */
#include "characters/states/character_state_fall_to_ground.h"

#include "animation_sound/animation/animation_math_util.h"
#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/states/character_state_lie.h"
#include "characters/states/character_state_resources.h"
#include "characters/states/character_state_utils.h"
#include "engine/core/objects/component_registration.h"
#include "geometry/components/require.h"

namespace kestrune {

using Player = SpriteAnimationPlayerUtils;

void CharacterStateFallToGround::Awake() { Owner(); }

// Looks up the character and its state machine on first use and keeps them, so entry also works
// before Awake has run.
Character& CharacterStateFallToGround::Owner() {
  if (!character) character = &CharacterStateResources::RequireCharacter(gameObject(), kTypeName);
  if (!fsm) fsm = &RequireComponent<ComponentFSM>(gameObject(), kTypeName);
  return character.ref();
}

void CharacterStateFallToGround::OnEnterState() {
  Character& c = Owner();
  CharacterStateUtils::ResetForStateChange(c);
  CharacterPhysicsRigidbodyStateUtils::SetIsStateKinematic(c.bodyState(), true);
  CharacterStateUtils::MovePhysicsObjectToAnimObject(c);
  SpriteAnimationPlayer& player = c.animationPlayer.ref();
  player.endMode = SpriteAnimationPlayer::EndMode::Clear;
  // Falling away from the source, so the character faces away from it.
  if (const engine::GameObject* source = forceSourceObject.get()) {
    // Without a source the look angle stays as it was, and the half turn on landing still follows.
    const glm::vec3 from = source->transform().position();
    c.animationPlayerDirectionComponent.ref().lookDirectionAngle =
        AnimationMathUtil::GetLookDirAngle({from.x, from.y}, c.visiblePosition());
  }
  // The callback holds a handle instead of a plain pointer, so an animation that ends after this
  // component is gone calls nothing.
  const engine::Handle<CharacterStateFallToGround> self(this);
  Player::ClearAndPlay(player, CharacterStateResources::Random(CharacterStateResources::Get().standKnockoverLie),
                       [self] {
                         if (CharacterStateFallToGround* state = self.get()) state->OnKnockedOver();
                       });
}

// Landed on its back: the character now faces the source.
void CharacterStateFallToGround::OnKnockedOver() {
  // A half turn on top of the angle set on entry, with no wrapping here: 30 becomes 210 and 270
  // becomes 450.
  Owner().animationPlayerDirectionComponent.ref().lookDirectionAngle += 180.0f;
  CharacterStateUtils::RequestState<CharacterStateLie>(fsm.ref());
}

template void engine::ComponentRegistry::Register<CharacterStateFallToGround>();

}  // namespace kestrune
