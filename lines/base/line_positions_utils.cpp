/*
 * Finds the place on a polyline nearest to a point by projecting onto each segment in turn and
 * keeping the best.
 */
#include "lines/base/line_positions_utils.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <limits>

namespace kestrune {

LineSegmentInfo LinePositionsUtils::GetClosestPointLerpData(std::span<const glm::vec3> points, glm::vec3 q) {
  const int n = static_cast<int>(points.size());
  if (n == 0) return {-1, -1, 0};
  if (n == 1) return {0, 0, 0};
  LineSegmentInfo best{0, 1, 0};
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int k = 0; k + 1 < n; ++k) {
    const glm::vec3 a = points[static_cast<std::size_t>(k)], b = points[static_cast<std::size_t>(k + 1)];
    const glm::vec2 ab(b - a);
    const float abSqr = glm::dot(ab, ab);
    // The negated test also skips a NaN length, which abSqr <= 0 would let through.
    if (!(abSqr > 0)) continue;  // no direction in the plane: t is undefined
    // With a = (0,0,0), b = (10,0,4), q = (5,3,0): t = 50 / 100 = 0.5, d = (0,-3,2), squared
    // distance 13.
    const float t = std::clamp(glm::dot(glm::vec2(q - a), ab) / abSqr, 0.0f, 1.0f);
    const glm::vec3 d = a + (b - a) * t - q;
    const float distance = glm::dot(d, d);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = {k, k + 1, t};
    }
  }
  return best;
}

}  // namespace kestrune
