#include "characters/states/character_state_idle.h"

#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "characters/entity/character.h"
#include "characters/entity/character_manager.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/movement/character_movement_settings_manager.h"
#include "characters/states/character_state_manager.h"
#include "characters/states/character_state_resources.h"
#include "characters/states/character_state_utils.h"
#include "engine/core/component_registration.h"

namespace kestrune {

using Body = CharacterPhysicsRigidbodyStateUtils;
using Player = SpriteAnimationPlayerUtils;

void CharacterStateIdle::Awake() { Owner(); }

// Entry can come before the object wakes (a pooled character set up in its state).
Character& CharacterStateIdle::Owner() {
  if (!character) character = &CharacterStateResources::RequireCharacter(gameObject(), kTypeName);
  return character.ref();
}

void CharacterStateIdle::OnEnterState() {
  Character& c = Owner();
  CharacterStateUtils::ResetForStateChange(c);
  CharacterPhysicsRigidbodyState& body = c.bodyState();
  Body::SetIsStateKinematic(body, false);
  const CharacterResources& resources = CharacterStateResources::Get();
  SpriteAnimationPlayer& player = c.animationPlayer.ref();
  // A queue that already ends in standing is left to finish undisturbed.
  const SpriteAnimationRef& stand = CharacterStateResources::Random(resources.standAnims);
  if (Player::GetQueueEndAnimBaseName(player) != CharacterStateResources::BaseName(stand))
    Player::ClearAndPlay(player, stand);
  c.stateManager.ref().isIdle = player.animQueue.empty();
  Body::SetMaxFrictionForce(body, c.settingsManager().settings().useFriction ? 15.0f : 0.0f);
}

void CharacterStateIdle::OnExitState() {
  const CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  if (!manager || manager->resources.standAnims.empty()) return;
  const CharacterResources& resources = manager->resources;
  SpriteAnimationPlayer& player = Owner().animationPlayer.ref();
  if (player.currentAnim &&
      player.currentAnim->baseName() != CharacterStateResources::BaseName(resources.standAnims.front()))
    Player::ClearAndPlay(player, CharacterStateResources::Random(resources.standAnims));
}

template void engine::ComponentRegistry::Register<CharacterStateIdle>();

}  // namespace kestrune
