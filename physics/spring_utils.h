#pragma once

#include <glm/vec2.hpp>

#include "engine/core/field_set.h"

namespace kestrune {

struct SpringSettings {
  static void DescribeFields(engine::FieldSet<SpringSettings>& f);
  float spring = 0;
  float dampingRatio = 0;
};

struct BodyState2 {
  glm::vec2 position{0.0f};
  glm::vec2 velocity{0.0f};
};

namespace SpringUtils {
// The acceleration of a damped spring pulling state toward targetPosition. The spring term is
// not divided by the mass; only the damping uses it.
glm::vec2 GetAcceleration2(const SpringSettings& settings, const BodyState2& state, glm::vec2 targetPosition,
                           float mass);
}  // namespace SpringUtils

}  // namespace kestrune
