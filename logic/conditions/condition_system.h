#pragma once

#include "framework/system/update_system.h"
#include "logic/conditions/condition_lookup.h"

namespace kestrune {

// The system of one condition type: for every enabled condition, its predicate is ANDed into
// the BoolValue of its object, so several conditions on one object combine with AND. A
// condition that throws stops the system for the frame; the group logs it.
template <class Condition>
struct ConditionSystem : SimpleSystem<Condition> {
  void OnUpdateInstance(Condition& condition) override {
    BoolValue& value = conditions::OwnBoolValue(condition);
    const bool predicate = condition.Evaluate();
    value.isTrue = value.isTrue && predicate;
  }
};

}  // namespace kestrune
