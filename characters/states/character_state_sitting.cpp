#include "characters/states/character_state_sitting.h"

#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_resources.h"
#include "characters/states/character_state_utils.h"
#include "characters/states/character_state_walk_run.h"
#include "engine/core/objects/component_registration.h"
#include "geometry/components/require.h"

namespace kestrune {

using Player = SpriteAnimationPlayerUtils;

void CharacterStateSitting::Awake() { Owner(); }

Character& CharacterStateSitting::Owner() {
  if (!character) character = &CharacterStateResources::RequireCharacter(gameObject(), kTypeName);
  if (!fsm) fsm = &RequireComponent<ComponentFSM>(gameObject(), kTypeName);
  if (!OnFinishDelegate) {
    const engine::Handle<CharacterStateSitting> self(this);
    OnFinishDelegate = [self] {
      if (CharacterStateSitting* state = self.get()) state->OnFinish();
    };
  }
  return character.ref();
}

void CharacterStateSitting::OnEnterState() {
  Character& c = Owner();
  CharacterStateUtils::ResetForStateChange(c);
  CharacterPhysicsRigidbodyStateUtils::SetIsStateKinematic(c.bodyState(), true);
  CharacterStateUtils::MovePhysicsObjectToAnimObject(c);
  const CharacterResources& resources = CharacterStateResources::Get();
  SpriteAnimationPlayer& player = c.animationPlayer.ref();
  // Placed straight into the state: already on the ground.
  if (!fsm.ref().previousState()) {
    Player::ClearAndPlay(player, CharacterStateResources::Random(resources.sitAnims));
    return;
  }
  if (Player::GetQueueEndAnimBaseName(player) == CharacterStateResources::BaseName(resources.standAnims))
    Player::ClearAndPlay(player, CharacterStateResources::Random(resources.standSitdownSitAnims));
  Player::AddToQueue(player, CharacterStateResources::Random(resources.sitAnims));
}

// The character stands again for the intent that raised it; Idle hands over to walking on its
// next tick when that intent needs a step, and starts any other activity itself.
void CharacterStateSitting::OnFinish() { CharacterStateUtils::RequestState<CharacterStateWalkRun>(fsm.ref()); }

template void engine::ComponentRegistry::Register<CharacterStateSitting>();

}  // namespace kestrune
