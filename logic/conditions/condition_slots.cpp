/*
 * Answers whether spawn slots are empty, either for all slots of a SlotGroup or for a single Slot,
 * with SlotUtils::IsEmpty deciding each one. ConditionSystem ANDs the answer into the BoolValue of
 * the condition's object. The object named by the field must exist and carry the component, or the
 * lookup throws.
 */
#include "logic/conditions/condition_slots.h"

#include "characters/slots/slot.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void Condition_FromSlotsEmpty::DescribeFields(engine::FieldSet<Condition_FromSlotsEmpty>& f) {
  f.Add("slotGroup", &Condition_FromSlotsEmpty::slotGroup);
}

bool Condition_FromSlotsEmpty::Evaluate() const {
  const SlotGroup& group = conditions::NeedOn<SlotGroup>(slotGroup, *this, "slotGroup");
  // A null handle is skipped and so counts as empty. Handles that are null, empty and occupied
  // give false at the third.
  for (const engine::Handle<Slot>& handle : group.spawnSlots)
    if (const Slot* slot = handle.get(); slot && !SlotUtils::IsEmpty(*slot)) return false;
  return true;
}

void Condition_FromSlotEmpty::DescribeFields(engine::FieldSet<Condition_FromSlotEmpty>& f) {
  f.Add("slotObject", &Condition_FromSlotEmpty::slotObject);
}

bool Condition_FromSlotEmpty::Evaluate() const {
  return SlotUtils::IsEmpty(conditions::NeedOn<Slot>(slotObject, *this, "slotObject"));
}

template void engine::ComponentRegistry::Register<Condition_FromSlotsEmpty>();
template void engine::ComponentRegistry::Register<Condition_FromSlotEmpty>();
template void SystemRegistry::Register<Condition_FromSlotsEmpty::Sys>(std::string_view);
template void SystemRegistry::Register<Condition_FromSlotEmpty::Sys>(std::string_view);

}  // namespace kestrune
