/*
 * Places values between two bounds, angles on an arc and points along a line. The line functions
 * share one dot product and differ in whether the direction's length remains in the result.
 */
#include "geometry/math/math_utils.h"

#include <glm/geometric.hpp>

#include "geometry/math/float_math.h"

namespace kestrune {

float MathUtils::InverseLerpUnclamped(float a, float b, float value) {
  return a == b ? 0.0f : (value - a) / (b - a);
}

float MathUtils::InverseLerpAngleCCW(float a, float b, float angle) {
  float mid = WrappedLerpAngle(a, b, 0.5f);
  // For a = 350 and b = 10, mid is 360 and stays, so angle 0 gives 0.5 on the short arc. For a =
  // 10 and b = 350, mid is 0 and becomes 180, so the long arc is measured and angle 180 gives 0.5.
  if (mid < a) mid += 180.0f;
  // Measuring from mid puts the wrap-around seam opposite the middle of the arc, so da, db and dx
  // compare as plain numbers.
  float da = WrappedDeltaAngle(mid, a);
  float db = WrappedDeltaAngle(mid, b);
  float dx = WrappedDeltaAngle(mid, angle);
  return InverseLerp(da, db, dx);
}

glm::vec2 MathUtils::ProjectPointOnLine(glm::vec2 linePoint, glm::vec2 lineVecNormalized, glm::vec2 point) {
  return linePoint + lineVecNormalized * glm::dot(point - linePoint, lineVecNormalized);
}

float MathUtils::GetPositionOnLineSegment(glm::vec2 startPoint, glm::vec2 endPoint, glm::vec2 testPoint) {
  return glm::dot(testPoint - startPoint, endPoint - startPoint);
}

float MathUtils::GetPositionOnLine(glm::vec2 lineStart, glm::vec2 lineDir, glm::vec2 point) {
  // The result is a distance only if lineDir has unit length; otherwise it is scaled by that
  // length.
  return glm::dot(point - lineStart, lineDir);
}

float MathUtils::GetNormalizedPositionOnLineSegment(glm::vec2 startPoint, glm::vec2 endPoint,
                                                    glm::vec2 testPoint) {
  glm::vec2 d = endPoint - startPoint;
  float lengthSquared = glm::dot(d, d);
  // A point segment has no direction to measure along; 0 keeps callers clear of NaN.
  if (!(lengthSquared > 0.0f)) return 0.0f;
  return glm::dot(testPoint - startPoint, d) / lengthSquared;
}

}  // namespace kestrune
