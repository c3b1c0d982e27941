/*
 * Leaves the squashed view before working with angles, so a view direction of (1, 0.7071) gives 45
 * degrees, not the 35 seen on screen.
 */
#include "animation_sound/animation/animation_math_util.h"

#include <cmath>
#include <numbers>

#include "geometry/math/vector_math.h"

namespace kestrune {

glm::vec2 AnimationMathUtil::GetRotatedPixelOffset(glm::vec2 offset, float lookDirAngle) {
  return GamePlaneToViewVector(mathutils::rotate(ViewToGamePlaneVector(offset), lookDirAngle));
}

float AnimationMathUtil::GetLookDirAngle(glm::vec2 worldDirection) {
  const glm::vec2 v = ViewToGamePlaneVector(worldDirection);
  return std::atan2(v.y, v.x) * (180.0f / std::numbers::pi_v<float>);
}

}  // namespace kestrune
