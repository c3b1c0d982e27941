/*
 * Finds where two 3D lines cross, using cross products to reject skew and parallel pairs before
 * solving for the parameter.
 */
#include "geometry/math/math_ext.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace kestrune {

bool MathExt::LineLineIntersection(float& pointAlongLine1, glm::vec3 linePoint1, glm::vec3 lineVec1,
                                   glm::vec3 linePoint2, glm::vec3 lineVec2) {
  pointAlongLine1 = 0.0f;
  glm::vec3 w = linePoint2 - linePoint1;
  glm::vec3 c12 = glm::cross(lineVec1, lineVec2);
  glm::vec3 c32 = glm::cross(w, lineVec2);
  float planar = glm::dot(w, c12);
  // The triple product scales with the vectors' lengths, so this tolerance is not a fixed
  // distance.
  if (planar >= 1e-5f || planar <= -1e-5f) return false;
  float crossSquared = glm::dot(c12, c12);
  // Parallel lines meet nowhere (or everywhere): no single crossing to report.
  if (!(crossSquared > 0.0f)) return false;
  // At the crossing, cross(w, lineVec2) equals t * c12; projecting on c12 isolates t.
  float t = glm::dot(c32, c12) / crossSquared;
  if (!std::isfinite(t)) return false;
  pointAlongLine1 = t;
  return true;
}

}  // namespace kestrune
