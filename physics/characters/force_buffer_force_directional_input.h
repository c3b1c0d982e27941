#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// Every input point of the InputList2D on the buffer's object pushes the elements beside it up
// or down, away from the point: strongest far out on x and far off on y within the ranges.
class ForceBufferForce_DirectionalInput : public AutoSystemData<ForceBufferForce_DirectionalInput> {
  KESTRUNE_COMPONENT(ForceBufferForce_DirectionalInput, AutoSystemData<ForceBufferForce_DirectionalInput>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferForce_DirectionalInput>& f);
  FloatRange xRange{0, 10};  // |x| from the input point
  FloatRange yRange{5, 20};  // |y| from the input point
  float maxForce = 100;

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
