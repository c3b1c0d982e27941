#include "characters/states/character_state_idle.h"

#include <cstdint>

#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "characters/entity/character.h"
#include "characters/entity/character_manager.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/movement/character_movement_settings_manager.h"
#include "characters/states/character_state_manager.h"
#include "characters/states/character_state_resources.h"
#include "characters/states/character_state_utils.h"
#include "engine/core/objects/component_registration.h"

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
  loopSpread = false;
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
  else if (IsStandingLoop(player.currentAnim, resources))
    // The next state starts from the still stand, as it would from a frozen one, instead of
    // waiting for the loop to run out. The first stand is taken without a random draw, so the
    // random sequence the game sees stays the one it was without the loop.
    Player::ClearAndPlay(player, resources.standAnims.front());
}

bool CharacterStateIdle::KeepBreathing() {
  const CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  if (!manager) return false;
  const CharacterResources& resources = manager->resources;
  Character& c = Owner();
  SpriteAnimationPlayer& player = c.animationPlayer.ref();
  const SpriteAnimationRef& finished = player.finishedAnimation;
  if (IsStandingLoop(finished, resources) && loopSpread) return true;  // the end mode plays it again
  // Only a stand (or the loop itself) leads into the loop: whatever else ends the queue stays
  // frozen on its frame.
  if (!finished || resources.standAnims.empty() || !resources.standAnims.front() ||
      finished->baseName() != resources.standAnims.front()->baseName())
    return false;
  if (resources.standBoilAnims.empty()) return false;
  const SpriteAnimationRef& loop = resources.standBoilAnims.front();
  if (!IsStandingLoop(loop, resources)) return false;
  // Once per stay, the loop restarts at this character's own frame: characters that began it
  // together (spawned in one frame, their template already showing it) fall out of step.
  Player::ClearAndPlay(player, loop, StartFrame(c, loop->frames.size()), {});
  loopSpread = true;
  return true;
}

// A loop worth playing: a stand variant (same base name) with more than one frame.
bool CharacterStateIdle::IsStandingLoop(const SpriteAnimationRef& animation, const CharacterResources& resources) {
  if (!animation || animation->frames.size() < 2 || resources.standBoilAnims.empty()) return false;
  const SpriteAnimationRef& loop = resources.standBoilAnims.front();
  return animation == loop && !resources.standAnims.empty() && resources.standAnims.front() &&
         loop->baseName() == resources.standAnims.front()->baseName();
}

// A start frame spread over the loop by the character's object number, mixed (the finaliser of
// MurmurHash3) so that neighbours numbered a fixed step apart land on unrelated frames; no
// random draw.
int CharacterStateIdle::StartFrame(const Character& c, std::size_t frames) {
  std::uint32_t h = c.gameObject().index();
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return static_cast<int>(h % frames);
}

template void engine::ComponentRegistry::Register<CharacterStateIdle>();

}  // namespace kestrune
