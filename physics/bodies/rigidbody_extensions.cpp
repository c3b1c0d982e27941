/*
 * Spins a body about a chosen point with two opposite vertical forces, applied either side of it.
 */
#include "physics/bodies/rigidbody_extensions.h"

#include "engine/physics/rigidbody_2d.h"

namespace kestrune {

void RigidbodyExtensions::AddTorqueAtPosition(engine::Rigidbody2D& body, float torque, glm::vec2 rotationPoint) {
  // Multiplying by inertia cancels the body's own resistance to turning, so one torque value turns
  // light and heavy bodies alike.
  const float f = torque * body.inertia();
  body.AddForceAtPosition({0, -f}, rotationPoint + glm::vec2(1, 0));
  body.AddForceAtPosition({0, f}, rotationPoint - glm::vec2(1, 0));
}

}  // namespace kestrune
