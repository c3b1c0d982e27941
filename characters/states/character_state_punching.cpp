/*
 * Entering this state puts the body under the sprite, then reads the punch from the character's
 * current intent. With a punchable target, the character turns to it and gets two queued
 * animations, the hit and the return to standing. Without one, the intent is finished and Idle is
 * requested before the direction or the queue is touched. The handles to the character and its
 * state machine are filled on first use, from Awake or from the entry itself.
 */
#include "characters/states/character_state_punching.h"

#include "animation_sound/animation/animation_math_util.h"
#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/entity/punchable.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_resources.h"
#include "characters/states/character_state_utils.h"
#include "engine/core/objects/component_registration.h"
#include "geometry/components/require.h"
#include "input/intents/intent_receiver.h"

namespace kestrune {

using Player = SpriteAnimationPlayerUtils;
using PunchIntent = CharacterIntent<PunchAction>;

void CharacterStatePunching::Awake() { Owner(); }

Character& CharacterStatePunching::Owner() {
  if (!character) character = &CharacterStateResources::RequireCharacter(gameObject(), kTypeName);
  if (!fsm) fsm = &RequireComponent<ComponentFSM>(gameObject(), kTypeName);
  return character.ref();
}

// The cast gives null both when there is no intent and when the current one is of another kind, so
// both cases end in the empty action.
PunchAction CharacterStatePunching::currentAction() {
  const auto* punch = dynamic_cast<const PunchIntent*>(Owner().intents().currentIntent().get());
  return punch ? punch->action : PunchAction{};
}

void CharacterStatePunching::OnEnterState() {
  Character& c = Owner();
  CharacterStateUtils::ResetForStateChange(c);
  SpriteAnimationPlayer& player = c.animationPlayer.ref();
  // Has to follow ResetForStateChange, which sets the end mode to Loop and would undo this.
  player.endMode = SpriteAnimationPlayer::EndMode::Clear;
  CharacterPhysicsRigidbodyStateUtils::SetIsStateKinematic(c.bodyState(), true);
  CharacterStateUtils::MovePhysicsObjectToAnimObject(c);
  const engine::GameObject* target = currentAction().punchTargetObject.get();
  if (!target || !target->GetComponent<Punchable>()) {
    c.intents().FinishCurrentIntentFiltered<PunchIntent>();
    CharacterStateUtils::RequestState<CharacterStateIdle>(fsm.ref());
    return;
  }
  const glm::vec3 targetPosition = target->transform().position();
  c.animationPlayerDirectionComponent.ref().lookDirectionAngle =
      AnimationMathUtil::GetLookDirAngle(c.visiblePosition(), {targetPosition.x, targetPosition.y});
  const CharacterResources& resources = CharacterStateResources::Get();
  // Emptying the queue first makes the hit the next thing played instead of waiting behind the
  // previous state's animations.
  Player::Clear(player);
  Player::AddToQueue(player, CharacterStateResources::Random(resources.standToHitAnims));
  Player::AddToQueue(player, CharacterStateResources::Random(resources.hitToStandAnims));
}

template void engine::ComponentRegistry::Register<CharacterStatePunching>();
template void engine::ComponentRegistry::Register<Punchable>();

}  // namespace kestrune
