#pragma once

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"

namespace kestrune {

// Stiffness k and damping ratio (1 is critical) of a damped spring.
struct SpringSettings {
  static void DescribeFields(engine::FieldSet<SpringSettings>& f);
  float spring = 0;
  float dampingRatio = 0;
};

struct BodyState1 {
  static void DescribeFields(engine::FieldSet<BodyState1>& f);
  float position = 0;
  float velocity = 0;
};

struct BodyState2 {
  glm::vec2 position{0.0f};
  glm::vec2 velocity{0.0f};
};

struct SpringState1D {
  static void DescribeFields(engine::FieldSet<SpringState1D>& f);
  float targetPos = 0;
  BodyState1 state;
  BodyState1 prevState;  // before the last step, for interpolation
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

namespace BodySimulation {
// Semi-implicit Euler with exponential drag: v' = (v + a dt) e^(-drag dt), x' = x + v' dt.
BodyState1 Integrate(BodyState1 state, float acceleration, float drag, float dt);
BodyState2 Integrate(BodyState2 state, glm::vec2 acceleration, float drag, float dt);
}  // namespace BodySimulation

namespace SpringUtils {
// The acceleration of a damped spring pulling state toward targetPosition. The spring term is
// not divided by the mass; only the damping uses it.
glm::vec2 GetAcceleration2(const SpringSettings& settings, const BodyState2& state, glm::vec2 targetPosition,
                           float mass);
float GetAcceleration1(const SpringSettings& settings, const BodyState1& state, float targetPosition, float mass);
// One step toward targetPos (unit mass, no drag); prevState keeps the state before it. A step too
// long for the spring to stay stable is taken in equal sub-steps that are not (1/60 s or shorter
// never is, for authored settings).
void Step(SpringState1D& spring, const SpringSettings& settings, float dt);
void Step(SpringState2D& spring, const SpringSettings& settings, float dt);
// Puts the spring at rest at position; the target stays.
void ResetAtPosition(SpringState1D& spring, float position);
void ResetAtPosition(SpringState2D& spring, glm::vec2 position);
// From prevState (0) to state (1), the factor clamped to 0..1.
float Interpolate(const SpringState1D& spring, float factor);
glm::vec2 Interpolate(const SpringState2D& spring, float factor);
// Degrees: current + the signed shortest turn (-180..180) to target, so an angle spring turns
// the short way round.
float FixTargetAngle(float current, float target);
}  // namespace SpringUtils

}  // namespace kestrune
