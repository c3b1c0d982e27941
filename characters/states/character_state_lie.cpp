/*
 * Takes a character down to the ground, holds it there and gets it up again through queued
 * animations. Entry queues the movements that lead from the previous state to lying, and the last
 * one calls OnLie, which pauses the player. CheckLieIntent later resumes the player and queues the
 * way up, ending in Sitting or, through OnFinish, in Idle. isFinishing separates the two halves
 * and keeps the way up from being queued twice in one stay.
 */
#include "characters/states/character_state_lie.h"

#include <stdexcept>

#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "characters/entity/character.h"
#include "characters/entity/character_actions.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/input/character_input_object_state.h"
#include "characters/input/character_input_object_utils.h"
#include "characters/states/character_state_fall_to_ground.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_resources.h"
#include "characters/states/character_state_sitting.h"
#include "characters/states/character_state_utils.h"
#include "engine/core/objects/component_registration.h"
#include "geometry/components/require.h"
#include "input/intents/intent_receiver.h"

namespace kestrune {

using Player = SpriteAnimationPlayerUtils;
using Anims = CharacterStateResources;

// One object serves all lying characters, so it must not be adjusted for a single one.
const std::shared_ptr<CharacterInputColliderSettings> CharacterStateLie::staticInputColliderSettings =
    std::make_shared<CharacterInputColliderSettings>(
        CharacterInputColliderSettings{{0.0f, 0.0f}, {4.0f, 5.0f}, true});

void CharacterStateLie::Awake() { Owner(); }

Character& CharacterStateLie::Owner() {
  if (!character) character = &CharacterStateResources::RequireCharacter(gameObject(), kTypeName);
  if (!fsm) fsm = &RequireComponent<ComponentFSM>(gameObject(), kTypeName);
  // The callbacks are built once and hold a handle, so those still queued in the player do nothing
  // after this component is gone.
  if (!OnLieDelegate) {
    const engine::Handle<CharacterStateLie> self(this);
    OnLieDelegate = [self] {
      if (CharacterStateLie* state = self.get()) state->OnLie();
    };
    OnFinishDelegate = [self] {
      if (CharacterStateLie* state = self.get()) state->OnFinish();
    };
  }
  return character.ref();
}

void CharacterStateLie::OnEnterState() {
  Character& c = Owner();
  minLieTime = 0;
  const CharacterResources& resources = Anims::Get();
  SpriteAnimationPlayer& player = c.animationPlayer.ref();
  IState* previous = fsm.ref().previousState();
  // Old animations go first; otherwise the ones added below would wait behind them.
  Player::Clear(player);
  if (dynamic_cast<CharacterStateFallToGround*>(previous)) {
    // Knocked over: already down, and kept down a while.
    minLieTime = 2;
  } else if (dynamic_cast<CharacterStateSitting*>(previous)) {
    // From sitting, one transition comes before the lie animation.
    Player::AddToQueue(player, Anims::Random(resources.sitLiedownLieAnims));
  } else if (dynamic_cast<CharacterStateIdle*>(previous)) {
    // From standing, the character sits down, sits and lies down, so with the lie animation below
    // four are queued. After states not named here, such as the fall from the sky, the lie
    // animation plays alone.
    Player::AddToQueue(player, Anims::Random(resources.standSitdownSitAnims));
    Player::AddToQueue(player, Anims::Random(resources.sitAnims));
    Player::AddToQueue(player, Anims::Random(resources.sitLiedownLieAnims));
  }
  Player::AddToQueue(player, Anims::Random(resources.lieAnims), OnLieDelegate);
  // A previous stay that ended by getting up left this true, which would stop OnLie from pausing
  // and CheckLieIntent from acting.
  isFinishing = false;
  CharacterStateUtils::ResetForStateChange(c);
  CharacterPhysicsRigidbodyStateUtils::SetIsStateKinematic(c.bodyState(), true);
  CharacterStateUtils::MovePhysicsObjectToAnimObject(c);
  if (CharacterInputObjectState* input = c.inputObjectState.get())
    CharacterInputObjectUtils::OverrideInputColliderSettings(*input, staticInputColliderSettings);
}

void CharacterStateLie::OnExitState() {
  // Passing null removes the lying box that entry had set as the override.
  if (CharacterInputObjectState* input = Owner().inputObjectState.get())
    CharacterInputObjectUtils::OverrideInputColliderSettings(*input, nullptr);
}

void CharacterStateLie::OnLie() {
  // If the way up is already queued, pausing here would leave the character stuck on the ground.
  if (!isFinishing) Owner().animationPlayer.ref().isPlaying = false;
}

void CharacterStateLie::OnFinish() { CharacterStateUtils::RequestState<CharacterStateIdle>(fsm.ref()); }

void CharacterStateLieUtils::CheckLieIntent(Character& character) {
  ComponentFSM& fsm = character.animationFsm.ref();
  auto* state = dynamic_cast<CharacterStateLie*>(fsm.currentState());
  // Both callers in the state manager test for Lie before they call.
  if (!state) throw std::logic_error("CheckLieIntent needs a character whose current state is CharacterStateLie");
  const IIntent* intent = character.intents().currentIntent().get();
  if (state->isFinishing || !intent || dynamic_cast<const CharacterIntent<LieAction>*>(intent)) return;
  // Makes sure that OnFinishDelegate exists before it is queued below.
  state->Owner();
  const CharacterResources& resources = Anims::Get();
  SpriteAnimationPlayer& player = character.animationPlayer.ref();
  // OnLie may have paused the player, and a paused player would not get to the animations queued
  // here.
  player.isPlaying = true;
  state->isFinishing = true;
  Player::AddToQueue(player, Anims::Random(resources.lieSitupSitAnims));
  if (dynamic_cast<const CharacterIntent<SitAction>*>(intent)) {
    // Sitting is requested straight away, while the route to Idle waits for the last queued
    // animation to call OnFinish.
    CharacterStateUtils::RequestState<CharacterStateSitting>(fsm);
    return;
  }
  Player::AddToQueue(player, Anims::Random(resources.sitAnims));
  Player::AddToQueue(player, Anims::Random(resources.sitStandupStandAnims));
  Player::AddToQueue(player, Anims::Random(resources.standAnims), state->OnFinishDelegate);
}

template void engine::ComponentRegistry::Register<CharacterStateLie>();

}  // namespace kestrune
