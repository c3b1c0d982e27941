#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// Pushes elements along ± the direction, away from the line through center across it (for a
// positive force).
class ForceBufferForce_DirectionFromPoint : public AutoSystemData<ForceBufferForce_DirectionFromPoint> {
  KESTRUNE_COMPONENT(ForceBufferForce_DirectionFromPoint, AutoSystemData<ForceBufferForce_DirectionFromPoint>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferForce_DirectionFromPoint>& f);
  engine::Handle<engine::GameObject> directionObject;  // its Direction2D; (1, 0) when unset
  glm::vec2 center{0, 0};
  float force = 0;

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
