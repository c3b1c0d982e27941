#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "logic/conditions/condition_system.h"

namespace kestrune {

// The diver measured by the DiveProgress on progressObject rose this frame.
class Condition_IsDivingUp : public AutoSystemData<Condition_IsDivingUp> {
  KESTRUNE_COMPONENT(Condition_IsDivingUp, AutoSystemData<Condition_IsDivingUp>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_IsDivingUp>& f);
  engine::Handle<engine::GameObject> progressObject;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_IsDivingUp>;
};

}  // namespace kestrune
