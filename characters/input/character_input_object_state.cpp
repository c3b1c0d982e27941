/*
 * Decides when a character should hold an input object and hands the work to
 * CharacterInputObjectUtils. Talk state changes and the two reactive systems all end in
 * CreateOrDestroyInputObjectIfNeeded, which compares the wish with what is held, so none of them
 * needs to know what the others did. A sprite move only places the object already held.
 * InitFromPoolBeforeEnable has to run before the enable system, which acts on the values it sets.
 */
#include "characters/input/character_input_object_state.h"

#include <fmt/format.h>
#include <stdexcept>

#include "animation_sound/animation/sprite_animation_player.h"
#include "characters/entity/character_manager.h"
#include "characters/input/character_input_object.h"
#include "characters/input/character_input_object_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "input/schemes/input_state.h"
#include "mechanics/character_parts/talking_object.h"

namespace kestrune {

void CharacterInputObjectState::DescribeFields(engine::FieldSet<CharacterInputObjectState>& f) {
  f.Add("rotationReferenceObject", &CharacterInputObjectState::rotationReferenceObject);
}

void CharacterInputObjectState::Awake() {
  animationPlayer = GetComponent<SpriteAnimationPlayer>();
  talkingObject = GetComponent<TalkingObject>();
  inputState = GetComponent<InputState>();
  // With both missing, the message names SpriteAnimationPlayer. A missing InputState passes here
  // and throws only when CreateOrDestroyInputObjectIfNeeded wants to switch it.
  if (!animationPlayer || !talkingObject)
    throw std::runtime_error(fmt::format("CharacterInputObjectState on '{}' needs a {} on its object",
                                         gameObject().name(), animationPlayer ? "TalkingObject" : "SpriteAnimationPlayer"));
  // Unlike the two talk handlers below, this one is added without an owner, so OnDestroy has to
  // remove it by its number.
  moveHandler_ = animationPlayer->AfterObjectMove.Add([this] { OnSpriteMoved(); });
  using TalkState = TalkingObject::State;
  // Tied to this component, so a listener never outlives it even if OnDestroy is skipped.
  enterStateHandler_ = talkingObject->onEnterState.Add(this, [this](TalkState s) {
    // Going from Input to another state is handled by the exit handler alone; the enter call for
    // the new state stops here.
    if (s != TalkState::Input) return;
    inputColliderEnabled = true;
    CharacterInputObjectUtils::CreateOrDestroyInputObjectIfNeeded(*this);
  });
  exitStateHandler_ = talkingObject->onExitState.Add(this, [this](TalkState s) {
    if (s != TalkState::Input) return;
    inputColliderEnabled = false;
    CharacterInputObjectUtils::CreateOrDestroyInputObjectIfNeeded(*this);
  });
}

void CharacterInputObjectState::OnDestroy() {
  // The handles are resolved again because either companion may be gone before this component.
  if (SpriteAnimationPlayer* player = animationPlayer.get()) player->AfterObjectMove.Remove(moveHandler_);
  if (TalkingObject* talking = talkingObject.get()) {
    talking->onEnterState.Remove(enterStateHandler_);
    talking->onExitState.Remove(exitStateHandler_);
  }
}

void CharacterInputObjectState::OnSpriteMoved() {
  // The subscription lasts through a disable, so moves of a disabled character still arrive and
  // are dropped here.
  if (!isActiveAndEnabled()) return;
  // A placement error (no rotation reference) is this character's; the sprite player moving
  // the other characters goes on.
  engine::LogOnThrow([this] { return fmt::format("CharacterInputObjectState on '{}'", gameObject().name()); },
                     [this] { CharacterInputObjectUtils::UpdatePositionAndRotation(*this); });
}

void CharacterInputObjectState::InitFromPoolBeforeEnable() {
  // Only forgets the object; giving it back to the pool is the work of the disable system.
  inputObject = nullptr;
  overrideColliderSettings = nullptr;
  inputColliderEnabled = true;
  syncInputTransform = false;
  // Without an enabled manager the settings stay null, and TakeInputObject fills them in from the
  // manager it uses.
  const CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  currentColliderSettings = manager ? manager->defaultInputColliderSettings : nullptr;
}

void CharacterInputObjectManagerReactiveEnableSystem::OnEnable(CharacterInputObjectState& state) {
  // A state that wants no collider takes nothing here, but its InputState is still switched off.
  engine::LogOnThrow([&] { return fmt::format("{} on '{}'", name(), state.gameObject().name()); },
                     [&] { CharacterInputObjectUtils::CreateOrDestroyInputObjectIfNeeded(state); });
}

void CharacterInputObjectManagerReactiveDisableSystem::OnDisable(CharacterInputObjectState& state) {
  // Relies on isActiveAndEnabled being false by now, which cancels the wish. inputColliderEnabled
  // keeps its value, so enabling the state again takes an input object without further calls.
  engine::LogOnThrow([&] { return fmt::format("{} on '{}'", name(), state.gameObject().name()); },
                     [&] { CharacterInputObjectUtils::CreateOrDestroyInputObjectIfNeeded(state); });
}

template void engine::ComponentRegistry::Register<CharacterInputObjectState>();
template void SystemRegistry::Register<CharacterInputObjectManagerReactiveEnableSystem>(std::string_view);
template void SystemRegistry::Register<CharacterInputObjectManagerReactiveDisableSystem>(std::string_view);

}  // namespace kestrune
