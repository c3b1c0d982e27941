#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Adds a new uniformly random point of the unit disc × forceMultiplier to every element.
class ForceBufferForce_Random : public AutoSystemData<ForceBufferForce_Random> {
  KESTRUNE_COMPONENT(ForceBufferForce_Random, AutoSystemData<ForceBufferForce_Random>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferForce_Random>& f);
  float forceMultiplier = 1;
};

// Main thread: the draws come from the shared random source, two per element (angle, then radius).
struct ForceBufferForce_RandomSystem : UpdateSystem {
  void OnUpdate() override;
};

}  // namespace kestrune
