#pragma once

#include <glm/vec2.hpp>

namespace kestrune {

namespace engine {
class Rigidbody2D;
}

namespace RigidbodyExtensions {
// A pure couple about rotationPoint as two continuous forces, (0, -torque x inertia) one unit
// right of the point and (0, +torque x inertia) one unit left: the body gains a torque of
// -2 x torque x inertia about the point and no net force.
void AddTorqueAtPosition(engine::Rigidbody2D& body, float torque, glm::vec2 rotationPoint);
}  // namespace RigidbodyExtensions

}  // namespace kestrune
