#pragma once

#include <glm/vec2.hpp>

#include "framework/system/all_instances.h"

namespace kestrune {

// A velocity in world units per second; an object without one counts as not moving.
class Velocity2D : public AutoSystemData<Velocity2D> {
  KESTRUNE_COMPONENT(Velocity2D, AutoSystemData<Velocity2D>)

 public:
  static void DescribeFields(engine::FieldSet<Velocity2D>& f);
  glm::vec2 velocity{0, 0};
};

}  // namespace kestrune
