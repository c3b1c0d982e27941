#pragma once

#include <glm/vec2.hpp>

namespace kestrune {

// A circle in the world plane.
struct Circle {
  glm::vec2 center{0.0f};
  float radius = 0;

  bool operator==(const Circle&) const = default;

  template <class Fields>
  static void DescribeFields(Fields& f) {
    f.Add("center", &Circle::center).Add("radius", &Circle::radius);
  }
};

class CircleUtils {
 public:
  // Strictly inside: a point on the rim is outside.
  static bool IsInside(glm::vec2 position, Circle circle);
  // The nearest point of the circle's disc to `position`; true when the position had to be
  // moved onto the rim (a point exactly on the rim counts as moved). A circle without a
  // positive radius yields its centre and false.
  static bool Clamp(glm::vec2 position, Circle circle, glm::vec2& clampedPoint);
  static glm::vec2 Clamp(glm::vec2 position, Circle circle);
};

}  // namespace kestrune
