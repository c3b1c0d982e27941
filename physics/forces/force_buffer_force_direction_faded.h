#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// A force along the direction object's direction that grows with the distance along it and
// across it from center.
class ForceBufferForce_DirectionFaded : public AutoSystemData<ForceBufferForce_DirectionFaded> {
  KESTRUNE_COMPONENT(ForceBufferForce_DirectionFaded, AutoSystemData<ForceBufferForce_DirectionFaded>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferForce_DirectionFaded>& f);
  engine::Handle<engine::GameObject> directionObject;  // its Direction2D; (1, 0) when unset
  glm::vec2 center{0, 0};
  FloatRange directionInputRange{0, 10};
  FloatRange normalInputRange{5, 20};
  FloatRange forceOutputRange{0, -64};

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
