/*
 * Tests points against a disc and pulls outside points back to its rim. The inside test compares
 * squared distances and so needs no square root.
 */
#include "geometry/math/circle.h"

#include <glm/geometric.hpp>
#include <limits>

namespace kestrune {

bool CircleUtils::IsInside(glm::vec2 position, Circle circle) {
  glm::vec2 d = position - circle.center;
  return glm::dot(d, d) < circle.radius * circle.radius;
}

bool CircleUtils::Clamp(glm::vec2 position, Circle circle, glm::vec2& clampedPoint) {
  // Written as a negation so that a NaN radius also takes this branch.
  if (!(circle.radius > std::numeric_limits<float>::denorm_min())) {
    clampedPoint = circle.center;
    return false;
  }
  glm::vec2 d = position - circle.center;
  float m = glm::length(d);
  if (m < circle.radius) {
    clampedPoint = position;
    return false;
  }
  // Scales the offset to radius length. Centre (0, 0), radius 2 and position (6, 8) give m = 10
  // and the point (1.2, 1.6).
  clampedPoint = circle.center + (d / m) * circle.radius;
  return true;
}

glm::vec2 CircleUtils::Clamp(glm::vec2 position, Circle circle) {
  glm::vec2 clamped;
  Clamp(position, circle, clamped);
  return clamped;
}

}  // namespace kestrune
