/*
 * Checks the conversions between the view plane, where y is shortened by yScaleFactor, and the
 * game plane, where it is not: rotating an offset, reading a look angle and converting a vector.
 */
#include "animation_sound/animation/animation_math_util.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(AnimationMathUtil, ConvertsBetweenViewAndGamePlane) {
  constexpr float f = AnimationMathUtil::yScaleFactor;
  struct Case {
    glm::vec2 offset;
    float angle;
    glm::vec2 rotated;
  };
  const Case cases[] = {
      {{1, 0}, 0, {1, 0}},
      {{1, 0}, 90, {0, f}},  // a step to the right turned away from the viewer looks shorter
      {{0, f}, -90, {1, 0}},
      {{0, 7.0710677f}, 0, {0, 7.0710677f}},
      {{2, 0}, 180, {-2, 0}},
  };
  for (const Case& c : cases) {
    const glm::vec2 r = AnimationMathUtil::GetRotatedPixelOffset(c.offset, c.angle);
    EXPECT_NEAR(r.x, c.rotated.x, 1e-5) << c.angle;
    EXPECT_NEAR(r.y, c.rotated.y, 1e-5) << c.angle;
  }
  EXPECT_NEAR(AnimationMathUtil::GetLookDirAngle({0, f}), 90, 1e-4);
  // (1, f) in the view is (1, 1) in the game plane, hence 45 degrees.
  EXPECT_NEAR(AnimationMathUtil::GetLookDirAngle({1, f}), 45, 1e-4);
  EXPECT_NEAR(AnimationMathUtil::GetLookDirAngle({-1, 0}), 180, 1e-4);
  // With two points the direction runs from the first to the second: (0, -f) here, so -90.
  EXPECT_NEAR(AnimationMathUtil::GetLookDirAngle({1, 1}, {1, 1 - f}), -90, 1e-4);
  EXPECT_EQ(AnimationMathUtil::ViewToGamePlaneVector({3, f}), glm::vec2(3, 1));
}

}  // namespace
}  // namespace kestrune
