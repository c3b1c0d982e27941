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

struct SpringState2D {
  static void DescribeFields(engine::FieldSet<SpringState2D>& f);
  glm::vec2 targetPos{0.0f};
  BodyState2 state;
  BodyState2 prevState;  // before the last step, for interpolation

  glm::vec2 position() const { return state.position; }
  void SetPosition(glm::vec2 p) { state.position = p; }
  glm::vec2 velocity() const { return state.velocity; }
};

namespace SpringUtils {
// The acceleration of a damped spring pulling state toward targetPosition. The spring term is
// not divided by the mass; only the damping uses it.
glm::vec2 GetAcceleration2(const SpringSettings& settings, const BodyState2& state, glm::vec2 targetPosition,
                           float mass);
// One step toward targetPos (unit mass, no drag): v += a dt, then x += v dt; prevState keeps the
// state before it.
void Step(SpringState2D& spring, const SpringSettings& settings, float dt);
// Puts the spring at rest at position; the target stays.
void ResetAtPosition(SpringState2D& spring, glm::vec2 position);
}  // namespace SpringUtils

}  // namespace kestrune
