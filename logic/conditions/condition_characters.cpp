/*
 * Answers yes-or-no questions about the characters of a group: idle, in a given state, on screen
 * or without an intent. The characters are found in two ways. The two conditions that ask whether
 * all or any are on screen walk the children of groupObject, while the others go through
 * AllMembers and the handles of its CharacterGroup. Nothing is cached, so each Evaluate looks at
 * the group as it is at that moment.
 */
#include "logic/conditions/condition_characters.h"

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "characters/states/character_state_fall_from_sky.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_lie.h"
#include "characters/states/character_state_manager.h"
#include "characters/states/character_state_sitting.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/component_fsm.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/bounds_state.h"
#include "input/intents/intent_receiver.h"

namespace kestrune {
namespace {

// Calls f for every member of the group on the node's groupObject that still exists, until f
// returns false; tells whether f accepted all of them.
template <class Node, class F>
bool AllMembers(const Node& node, F&& f) {
  const CharacterGroup& group = conditions::NeedOn<CharacterGroup>(node.groupObject, node, "groupObject");
  // A group that is empty, or whose handles have all lost their characters, gives true, as nobody
  // is left for f to refuse.
  for (const engine::Handle<Character>& member : group.groupObjects)
    if (Character* character = member.get(); character && !f(*character)) return false;
  return true;
}

// A character without a BoundsState counts as not out.
bool IsOut(const Character& character) {
  const BoundsState* bounds = character.outOfScreen.get();
  return bounds && bounds->state.isOut;
}

// Having no IntentReceiver is the same as having no current intent.
bool HasIntent(const Character& character) {
  const IntentReceiver* intents = character.intentReceiver.get();
  return intents && intents->currentIntent() != nullptr;
}

// Reads the BoundsState on the child itself, and a child without one counts as off screen, the
// opposite of IsOut. One such child is enough to make Condition_AllCharactersOnScreen false.
bool ChildOnScreen(const engine::GameObject& child) {
  const BoundsState* bounds = child.GetComponent<BoundsState>();
  return bounds && !bounds->state.isOut;
}

// Matches by dynamic_cast, so a state class derived from the one asked for matches too. A
// character with no fsm, or with no current state, is in none of them.
bool IsInState(const Character& character, Condition_AllCharactersAreInState::State kind) {
  using State = Condition_AllCharactersAreInState::State;
  const ComponentFSM* fsm = character.animationFsm.get();
  IState* state = fsm ? fsm->currentState() : nullptr;
  if (!state) return false;
  switch (kind) {
    case State::Idle: return dynamic_cast<CharacterStateIdle*>(state) != nullptr;
    case State::Lie: return dynamic_cast<CharacterStateLie*>(state) != nullptr;
    case State::Sit: return dynamic_cast<CharacterStateSitting*>(state) != nullptr;
    case State::FallFromSky: return dynamic_cast<CharacterStateFallFromSky*>(state) != nullptr;
  }
  // Reached only by a kind that has no case above; a new State needs its own case or it never
  // matches.
  return false;
}

}  // namespace

void Condition_AllCharactersAreIdle::DescribeFields(engine::FieldSet<Condition_AllCharactersAreIdle>& f) {
  f.Add("groupObject", &Condition_AllCharactersAreIdle::groupObject);
}

bool Condition_AllCharactersAreIdle::Evaluate() const {
  return AllMembers(*this, [](const Character& c) {
    // Goes by the manager's isIdle flag, not by the class of the current state as IsInState does,
    // so this and State::Idle are separate tests. A character without a manager counts as not
    // idle.
    const CharacterStateManager* manager = c.stateManager.get();
    return manager && manager->isIdle;
  });
}

void Condition_AllCharactersAreInState::DescribeFields(engine::FieldSet<Condition_AllCharactersAreInState>& f) {
  f.Add("groupObject", &Condition_AllCharactersAreInState::groupObject).Add("state", &Condition_AllCharactersAreInState::state);
}

bool Condition_AllCharactersAreInState::Evaluate() const {
  return AllMembers(*this, [this](const Character& c) { return IsInState(c, state); });
}

void Condition_AllCharactersOnScreen::DescribeFields(engine::FieldSet<Condition_AllCharactersOnScreen>& f) {
  f.Add("groupObject", &Condition_AllCharactersOnScreen::groupObject);
}

bool Condition_AllCharactersOnScreen::Evaluate() const {
  // True for an object with no children, whereas Condition_AnyCharactersOnScreen is false for it.
  for (const engine::GameObject* child : conditions::NeedObject(groupObject, *this, "groupObject").children())
    if (!ChildOnScreen(*child)) return false;
  return true;
}

void Condition_AnyCharactersOnScreen::DescribeFields(engine::FieldSet<Condition_AnyCharactersOnScreen>& f) {
  f.Add("groupObject", &Condition_AnyCharactersOnScreen::groupObject);
}

bool Condition_AnyCharactersOnScreen::Evaluate() const {
  for (const engine::GameObject* child : conditions::NeedObject(groupObject, *this, "groupObject").children())
    if (ChildOnScreen(*child)) return true;
  return false;
}

void Condition_CharactersOnScreenHaveNoIntent::DescribeFields(engine::FieldSet<Condition_CharactersOnScreenHaveNoIntent>& f) {
  f.Add("groupObject", &Condition_CharactersOnScreenHaveNoIntent::groupObject)
      .Add("threshold", &Condition_CharactersOnScreenHaveNoIntent::threshold, engine::NumberRange{0, 1});
}

// Tells whether at least the share threshold of the living members is resting, that is, off screen
// or without an intent. Off-screen members count in the total as well.
bool Condition_CharactersOnScreenHaveNoIntent::Evaluate() const {
  int size = 0;
  int resting = 0;
  // Used here only to visit the members: its result is dropped, and the lambda returns true each
  // time because false would end the count early.
  AllMembers(*this, [&](const Character& c) {
    ++size;
    // A member that is both off screen and without an intent is counted once.
    if (IsOut(c) || !HasIntent(c)) ++resting;
    return true;
  });
  // Multiplying instead of dividing keeps an empty group out of trouble: 0 <= 0 is true. With
  // threshold 0.5 and 5 members, 2.5 <= resting takes 3 of them.
  return threshold * static_cast<float>(size) <= static_cast<float>(resting);
}

void Condition_AllCharactersHaveNoIntent::DescribeFields(engine::FieldSet<Condition_AllCharactersHaveNoIntent>& f) {
  f.Add("groupObject", &Condition_AllCharactersHaveNoIntent::groupObject);
}

bool Condition_AllCharactersHaveNoIntent::Evaluate() const {
  // Position plays no part here: an off-screen character with an intent still makes this false,
  // though it would count as resting in the condition above.
  return AllMembers(*this, [](const Character& c) { return !HasIntent(c); });
}

template void engine::ComponentRegistry::Register<Condition_AllCharactersAreIdle>();
template void engine::ComponentRegistry::Register<Condition_AllCharactersAreInState>();
template void engine::ComponentRegistry::Register<Condition_AllCharactersOnScreen>();
template void engine::ComponentRegistry::Register<Condition_AnyCharactersOnScreen>();
template void engine::ComponentRegistry::Register<Condition_CharactersOnScreenHaveNoIntent>();
template void engine::ComponentRegistry::Register<Condition_AllCharactersHaveNoIntent>();
template void SystemRegistry::Register<Condition_AllCharactersAreIdle::Sys>(std::string_view);
template void SystemRegistry::Register<Condition_AllCharactersAreInState::Sys>(std::string_view);
template void SystemRegistry::Register<Condition_AllCharactersOnScreen::Sys>(std::string_view);
template void SystemRegistry::Register<Condition_AnyCharactersOnScreen::Sys>(std::string_view);
template void SystemRegistry::Register<Condition_CharactersOnScreenHaveNoIntent::Sys>(std::string_view);
template void SystemRegistry::Register<Condition_AllCharactersHaveNoIntent::Sys>(std::string_view);

}  // namespace kestrune
