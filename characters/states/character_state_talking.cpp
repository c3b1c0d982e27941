#include "characters/states/character_state_talking.h"

#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "characters/entity/character.h"
#include "characters/entity/character_manager.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/states/character_state_resources.h"
#include "characters/states/character_state_utils.h"
#include "engine/core/objects/component_registration.h"

namespace kestrune {

using Player = SpriteAnimationPlayerUtils;

void CharacterStateTalking::Awake() { Owner(); }

Character& CharacterStateTalking::Owner() {
  if (!character) character = &CharacterStateResources::RequireCharacter(gameObject(), kTypeName);
  return character.ref();
}

void CharacterStateTalking::OnEnterState() {
  Character& c = Owner();
  CharacterStateUtils::ResetForStateChange(c);
  CharacterPhysicsRigidbodyStateUtils::SetIsStateKinematic(c.bodyState(), false);
  const CharacterResources& resources = CharacterStateResources::Get();
  Player::ClearAndPlay(c.animationPlayer.ref(), CharacterStateResources::Random(resources.standBoilAnims));
}

// Exits also run on the way into a pool and while a scene closes, where the manager may be gone:
// then there is nothing to stand with.
void CharacterStateTalking::OnExitState() {
  const CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  if (!manager) return;
  Player::ClearAndPlay(Owner().animationPlayer.ref(), CharacterStateResources::Random(manager->resources.standAnims));
}

template void engine::ComponentRegistry::Register<CharacterStateTalking>();

}  // namespace kestrune
