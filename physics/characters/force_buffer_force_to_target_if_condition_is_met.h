#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// For a character-group target: a pull toward the world origin, growing with the distance up
// to maxForceDist, × one of two multipliers by each element's condition (1: true).
class ForceBufferForce_ToTargetIfConditionIsMet : public AutoSystemData<ForceBufferForce_ToTargetIfConditionIsMet> {
  KESTRUNE_COMPONENT(ForceBufferForce_ToTargetIfConditionIsMet, AutoSystemData<ForceBufferForce_ToTargetIfConditionIsMet>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferForce_ToTargetIfConditionIsMet>& f);
  float conditionFalseForceMultiplier = 100;
  float conditionTrueForceMultiplier = 10;
  float maxForceDist = 10;  // world units; at least 1e-5

  // Fails, naming the object, when the buffer has no ForceBufferConditionData beside it.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
