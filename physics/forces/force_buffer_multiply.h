#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Scales every force of the buffer beside it.
class ForceBufferMultiply : public AutoSystemData<ForceBufferMultiply> {
  KESTRUNE_COMPONENT(ForceBufferMultiply, AutoSystemData<ForceBufferMultiply>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferMultiply>& f);
  float multiplier = 1;

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// The factor of one body (or character) for a ForceBufferMultiplyPerObject on its group's buffer.
class PerObjectForceMultiplier : public AutoSystemData<PerObjectForceMultiplier> {
  KESTRUNE_COMPONENT(PerObjectForceMultiplier, AutoSystemData<PerObjectForceMultiplier>)

 public:
  static void DescribeFields(engine::FieldSet<PerObjectForceMultiplier>& f);
  float multiplier = 1;
};

}  // namespace kestrune
