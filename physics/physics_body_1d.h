#pragma once

#include "engine/core/field_set.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// A body that moves along one dimension (a line, or a fall toward the ground). The falling
// sub-object of a character reads and writes position as the remaining fall distance.
class PhysicsBody1D : public AutoSystemData<PhysicsBody1D> {
  KESTRUNE_COMPONENT(PhysicsBody1D, AutoSystemData<PhysicsBody1D>)

 public:
  static void DescribeFields(engine::FieldSet<PhysicsBody1D>& f);

  float position = 0;    // world units along the body's dimension
  bool isFixed = false;  // a fixed body is neither accelerated nor moved by the integration
};

}  // namespace kestrune
