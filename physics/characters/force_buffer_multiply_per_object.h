#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Scales each element's force by the PerObjectForceMultiplier of the body it belongs to. For a
// character-group target element i is member i, whose factor sits on the character (else on its
// body); member i is never body i of a body group that skipped bodiless members. Otherwise
// element i is body i of the target's Rigidbody2DGroup. An element without a factor keeps its force.
class ForceBufferMultiplyPerObject : public AutoSystemData<ForceBufferMultiplyPerObject> {
  KESTRUNE_COMPONENT(ForceBufferMultiplyPerObject, AutoSystemData<ForceBufferMultiplyPerObject>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferMultiplyPerObject>&) {}

  // Main thread. Fails, naming the object, when the target holds neither group.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
