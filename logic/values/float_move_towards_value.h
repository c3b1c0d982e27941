#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Moves the sibling FloatValue toward the target object's value by at most maxDeltaPerSecond
// per second of scaled time, landing exactly on it once the gap is within the frame's step.
class FloatMoveTowardsValue : public AutoSystemData<FloatMoveTowardsValue> {
  KESTRUNE_COMPONENT(FloatMoveTowardsValue, AutoSystemData<FloatMoveTowardsValue>)

 public:
  static void DescribeFields(engine::FieldSet<FloatMoveTowardsValue>& f);
  engine::Handle<engine::GameObject> targetFloatObject;
  float maxDeltaPerSecond = 1;  // 0 or more

  // UpdateSystems 116; nodes without a FloatValue are skipped.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
