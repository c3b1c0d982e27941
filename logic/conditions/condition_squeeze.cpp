/*
 * Reads the state of squeeze holes: whether a character is stuck in one, or whether a whole group
 * is free. Both conditions go through conditions::NeedOn, which throws if the named object or its
 * component is missing, and ConditionSystem ANDs their answers into the object's BoolValue.
 */
#include "logic/conditions/condition_squeeze.h"

#include "characters/slots/slot.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "mechanics/squeeze/squeeze_hole.h"

namespace kestrune {

void Condition_SqueezeIsStuck::DescribeFields(engine::FieldSet<Condition_SqueezeIsStuck>& f) {
  f.Add("holeObject", &Condition_SqueezeIsStuck::holeObject);
}

bool Condition_SqueezeIsStuck::Evaluate() const {
  return conditions::NeedOn<SqueezeHole>(holeObject, *this, "holeObject").characterIsStuck;
}

void Condition_HoleGroupAllEmpty::DescribeFields(engine::FieldSet<Condition_HoleGroupAllEmpty>& f) {
  f.Add("groupObject", &Condition_HoleGroupAllEmpty::groupObject);
}

bool Condition_HoleGroupAllEmpty::Evaluate() const {
  const auto& group = conditions::NeedOn<SqueezeHoleGroup>(groupObject, *this, "groupObject");
  for (const auto& handle : group.holes) {
    const SqueezeHole* hole = handle.get();
    // An empty slot is not enough: a live nextCharacter also keeps the hole busy. The null test
    // comes first, so a vanished hole is skipped.
    if (hole && (!SlotUtils::IsEmpty(hole->holeSlot()) || hole->nextCharacter.get())) return false;
  }
  return true;
}

template void engine::ComponentRegistry::Register<Condition_SqueezeIsStuck>();
template void engine::ComponentRegistry::Register<Condition_HoleGroupAllEmpty>();
template void SystemRegistry::Register<Condition_SqueezeIsStuck::Sys>(std::string_view);
template void SystemRegistry::Register<Condition_HoleGroupAllEmpty::Sys>(std::string_view);

}  // namespace kestrune
