#pragma once

#include <glm/vec2.hpp>

namespace kestrune {

// Inverse interpolation and projections of points onto lines in the plane.
class MathUtils {
 public:
  // (value - a) / (b - a), not clamped; 0 when a == b.
  static float InverseLerpUnclamped(float a, float b, float value);
  // Where `angle` lies on the arc from a to b that passes through the midpoint of their
  // shorter arc, turned half a circle when that midpoint lies below a; in [0, 1].
  static float InverseLerpAngleCCW(float a, float b, float angle);
  // lineVecNormalized must have unit length; it is not normalised here.
  static glm::vec2 ProjectPointOnLine(glm::vec2 linePoint, glm::vec2 lineVecNormalized, glm::vec2 point);
  // dot(testPoint - startPoint, endPoint - startPoint): the distance along the segment times
  // its length, not divided by it.
  static float GetPositionOnLineSegment(glm::vec2 startPoint, glm::vec2 endPoint, glm::vec2 testPoint);
  static float GetPositionOnLine(glm::vec2 lineStart, glm::vec2 lineDir, glm::vec2 point);
  // 0 at the start, 1 at the end, not clamped; 0 for a segment of zero length.
  static float GetNormalizedPositionOnLineSegment(glm::vec2 startPoint, glm::vec2 endPoint,
                                                  glm::vec2 testPoint);
};

}  // namespace kestrune
