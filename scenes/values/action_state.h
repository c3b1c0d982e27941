#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// The request state of one action object, and how often it has started and finished. Input
// schemes, scene-entry nodes and condition consumers request; the action's own system runs it.
class ActionState : public AutoSystemData<ActionState> {
  KESTRUNE_COMPONENT(ActionState, AutoSystemData<ActionState>)

 public:
  enum class State { Idle = 0, Requested = 1, Running = 2 };
  static void DescribeFields(engine::FieldSet<ActionState>& f);
  State state = State::Idle;
  int startCount = 0;
  int finishCount = 0;
};

// What an action aims at; the start-action input scheme writes it.
class ActionTarget : public AutoSystemData<ActionTarget> {
  KESTRUNE_COMPONENT(ActionTarget, AutoSystemData<ActionTarget>)

 public:
  static void DescribeFields(engine::FieldSet<ActionTarget>& f);
  engine::Handle<engine::GameObject> targetObject;
};

// A one-way finished flag: scripts, input schemes and sounds raise it; nothing clears it while
// the object lives.
class FinishedState : public AutoSystemData<FinishedState> {
  KESTRUNE_COMPONENT(FinishedState, AutoSystemData<FinishedState>)

 public:
  static void DescribeFields(engine::FieldSet<FinishedState>& f);
  bool isFinished = false;
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::ActionState::State> {
  using E = kestrune::ActionState::State;
  static constexpr std::array<std::pair<std::string_view, E>, 3> values{
      {{"Idle", E::Idle}, {"Requested", E::Requested}, {"Running", E::Running}}};
};
