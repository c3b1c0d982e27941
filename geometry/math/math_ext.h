#pragma once

#include <glm/vec3.hpp>

namespace kestrune {

class MathExt {
 public:
  // Intersection of two 3D lines, given as a point and a direction each. On true,
  // pointAlongLine1 is the parameter of the crossing on line 1 (the point is
  // linePoint1 + lineVec1 * pointAlongLine1). False, with pointAlongLine1 = 0, when the
  // lines are not in one plane or are parallel (which includes a zero direction).
  static bool LineLineIntersection(float& pointAlongLine1, glm::vec3 linePoint1, glm::vec3 lineVec1,
                                   glm::vec3 linePoint2, glm::vec3 lineVec2);
};

}  // namespace kestrune
