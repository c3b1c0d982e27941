#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "logic/conditions/condition_system.h"

// Conditions on spawn slots. A slot whose character went back to its pool reads as empty.

namespace kestrune {

// Every slot of the SlotGroup on slotGroup is empty (true for a group without slots).
class Condition_FromSlotsEmpty : public AutoSystemData<Condition_FromSlotsEmpty> {
  KESTRUNE_COMPONENT(Condition_FromSlotsEmpty, AutoSystemData<Condition_FromSlotsEmpty>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_FromSlotsEmpty>& f);
  engine::Handle<engine::GameObject> slotGroup;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_FromSlotsEmpty>;
};

// The Slot on slotObject is empty.
class Condition_FromSlotEmpty : public AutoSystemData<Condition_FromSlotEmpty> {
  KESTRUNE_COMPONENT(Condition_FromSlotEmpty, AutoSystemData<Condition_FromSlotEmpty>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_FromSlotEmpty>& f);
  engine::Handle<engine::GameObject> slotObject;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_FromSlotEmpty>;
};

}  // namespace kestrune
