#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "logic/conditions/condition_system.h"

// Conditions on the characters of a group: the members of the CharacterGroup on groupObject,
// or the direct children of groupObject where a condition says so.

namespace kestrune {

// Every member stands idle (true for an empty group).
class Condition_AllCharactersAreIdle : public AutoSystemData<Condition_AllCharactersAreIdle> {
  KESTRUNE_COMPONENT(Condition_AllCharactersAreIdle, AutoSystemData<Condition_AllCharactersAreIdle>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_AllCharactersAreIdle>& f);
  engine::Handle<engine::GameObject> groupObject;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_AllCharactersAreIdle>;
};

// Every member's current animation state is of the chosen kind or derived from it. A member
// without a current state gives false; an empty group leaves the bool as it is.
class Condition_AllCharactersAreInState : public AutoSystemData<Condition_AllCharactersAreInState> {
  KESTRUNE_COMPONENT(Condition_AllCharactersAreInState, AutoSystemData<Condition_AllCharactersAreInState>)

 public:
  enum class State { Idle = 0, Lie = 1, Sit = 2, FallFromSky = 3 };
  static void DescribeFields(engine::FieldSet<Condition_AllCharactersAreInState>& f);
  engine::Handle<engine::GameObject> groupObject;
  State state = State::Idle;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_AllCharactersAreInState>;
};

// Every child of groupObject has a BoundsState that is not out (true with no children).
class Condition_AllCharactersOnScreen : public AutoSystemData<Condition_AllCharactersOnScreen> {
  KESTRUNE_COMPONENT(Condition_AllCharactersOnScreen, AutoSystemData<Condition_AllCharactersOnScreen>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_AllCharactersOnScreen>& f);
  engine::Handle<engine::GameObject> groupObject;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_AllCharactersOnScreen>;
};

// Some child of groupObject has a BoundsState that is not out (false with no children).
class Condition_AnyCharactersOnScreen : public AutoSystemData<Condition_AnyCharactersOnScreen> {
  KESTRUNE_COMPONENT(Condition_AnyCharactersOnScreen, AutoSystemData<Condition_AnyCharactersOnScreen>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_AnyCharactersOnScreen>& f);
  engine::Handle<engine::GameObject> groupObject;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_AnyCharactersOnScreen>;
};

// With n the members that are off screen or have no current intent: threshold x group size <= n.
class Condition_CharactersOnScreenHaveNoIntent : public AutoSystemData<Condition_CharactersOnScreenHaveNoIntent> {
  KESTRUNE_COMPONENT(Condition_CharactersOnScreenHaveNoIntent, AutoSystemData<Condition_CharactersOnScreenHaveNoIntent>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_CharactersOnScreenHaveNoIntent>& f);
  engine::Handle<engine::GameObject> groupObject;
  float threshold = 1;  // share of the group, 0..1
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_CharactersOnScreenHaveNoIntent>;
};

// No member has a current intent.
class Condition_AllCharactersHaveNoIntent : public AutoSystemData<Condition_AllCharactersHaveNoIntent> {
  KESTRUNE_COMPONENT(Condition_AllCharactersHaveNoIntent, AutoSystemData<Condition_AllCharactersHaveNoIntent>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_AllCharactersHaveNoIntent>& f);
  engine::Handle<engine::GameObject> groupObject;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_AllCharactersHaveNoIntent>;
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::Condition_AllCharactersAreInState::State> {
  using E = kestrune::Condition_AllCharactersAreInState::State;
  static constexpr std::array<std::pair<std::string_view, E>, 4> values{
      {{"Idle", E::Idle}, {"Lie", E::Lie}, {"Sit", E::Sit}, {"FallFromSky", E::FallFromSky}}};
};
