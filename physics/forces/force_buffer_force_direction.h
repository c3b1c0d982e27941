/*
 * A constant push in one direction, held as an angle and a size beside the buffer it acts on, with
 * a system that adds it to the buffer's forces.
 */
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// Adds (cos angle, sin angle) × force to every element.
class ForceBufferForce_Direction : public AutoSystemData<ForceBufferForce_Direction> {
  KESTRUNE_COMPONENT(ForceBufferForce_Direction, AutoSystemData<ForceBufferForce_Direction>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferForce_Direction>& f);
  float angle = 0;  // degrees
  // A negative value turns the push around.
  float force = 100;
};

struct ForceBufferForce_DirectionSystem : UpdateSystem {
  void OnUpdate() override;
};

}  // namespace kestrune
