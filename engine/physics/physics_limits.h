#pragma once

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"

namespace kestrune::engine {

class Component;

// The values the physics layer hands to Box2D, and the ranges it keeps them in. Box2D works in
// float metres, kilograms and seconds and asserts (ending the process) on non-finite input and
// on shapes or masses whose float arithmetic overflows; these ranges keep every product it forms
// (areas, inertias, impulses) far from overflow while covering anything a play scene needs.
// Authored files are refused outside them; values from game code are clamped into them.
namespace PhysicsLimits {
inline constexpr NumberRange kCoordinate{-1.0e5, 1.0e5};  // m: positions, offsets, anchors, targets
inline constexpr NumberRange kSize{0.0, 2.0e4};           // m: a box's full width or height
inline constexpr NumberRange kRadius{0.0, 1.0e4};         // m
inline constexpr float kMaxHalfExtent = 1.0e4f;           // m: a shape after the object's scale
inline constexpr NumberRange kScale{-1.0e4, 1.0e4};       // an object's world scale, as shapes see it
inline constexpr NumberRange kAngle{-1.0e6, 1.0e6};       // degrees (turns are wrapped past this)
inline constexpr NumberRange kSpeed{-1.0e4, 1.0e4};       // m/s
inline constexpr NumberRange kAcceleration{-1.0e4, 1.0e4};  // m/s²: gravity
inline constexpr NumberRange kAngularSpeed{-1.0e6, 1.0e6};  // degrees per second
inline constexpr NumberRange kForce{-1.0e9, 1.0e9};       // N, and N m for torques
inline constexpr NumberRange kMaxForce{0.0, 1.0e9};       // a joint's force or torque limit
inline constexpr NumberRange kMass{0.0, 1.0e6};           // kg; 0 reads as 1
inline constexpr NumberRange kInertia{0.0, 1.0e9};        // kg m²
inline constexpr NumberRange kFactor{-1.0e3, 1.0e3};      // gravity scale
inline constexpr NumberRange kDamping{0.0, 1.0e3};        // drags, damping ratios, friction, distance scale
inline constexpr NumberRange kFrequency{0.0, 1.0e3};      // Hz
inline constexpr NumberRange kDistance{0.0, 2.0e5};       // m: a spring's length
}  // namespace PhysicsLimits

// Keeps values from game code within their range on their way to Box2D. A value outside it (or
// NaN, read as 0) is clamped, and the first such value of a component logs one warning naming
// the component and the field; later ones are clamped quietly, since most are rewritten each step.
class ValueGuard {
 public:
  float operator()(float value, NumberRange range, const Component& owner, const char* field);
  glm::vec2 operator()(glm::vec2 value, NumberRange range, const Component& owner, const char* field);
  // An angle in degrees: non-finite reads as 0, a huge one is wrapped into one turn.
  float Angle(float degrees, const Component& owner, const char* field);

 private:
  void Warn(float value, NumberRange range, const Component& owner, const char* field);
  bool warned_ = false;
};

}  // namespace kestrune::engine
