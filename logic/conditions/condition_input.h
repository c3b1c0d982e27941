#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "logic/conditions/condition_system.h"

// Conditions on the pointers of the scene's input manager.

namespace kestrune {

// The input manager's current pointer is not pressed.
class Condition_NoInputPressed : public AutoSystemData<Condition_NoInputPressed> {
  KESTRUNE_COMPONENT(Condition_NoInputPressed, AutoSystemData<Condition_NoInputPressed>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_NoInputPressed>&) {}
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_NoInputPressed>;
};

// Some input handle is pressed; with requireObject it must also point at an object. With
// restartOnNewPress a finger landing while another is held down starts a new press: the
// condition is false in that frame, so what follows the bool sees it fall and rise again as it
// does when a single finger lifts and lands.
class Condition_InputPressed : public AutoSystemData<Condition_InputPressed> {
  KESTRUNE_COMPONENT(Condition_InputPressed, AutoSystemData<Condition_InputPressed>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_InputPressed>& f);
  bool requireObject = true;
  bool restartOnNewPress = false;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_InputPressed>;
};

}  // namespace kestrune
