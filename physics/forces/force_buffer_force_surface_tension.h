#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// Measured from the world origin: a push toward −x growing with x, and a pull toward y = 0
// growing with |y| (with the default negative force ranges).
class ForceBufferForce_SurfaceTension : public AutoSystemData<ForceBufferForce_SurfaceTension> {
  KESTRUNE_COMPONENT(ForceBufferForce_SurfaceTension, AutoSystemData<ForceBufferForce_SurfaceTension>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferForce_SurfaceTension>& f);
  FloatRange xRange{0, 10};
  FloatRange yRange{5, 20};
  FloatRange xForceRange{-32, -64};
  FloatRange yForceRange{0, -64};

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
