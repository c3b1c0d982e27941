/*
 * Checks scalar interpolation and its inverse, both clamped, and the angle helpers in degrees that
 * go the shorter way round.
 */
#include "geometry/math/float_math.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(FloatMath, LerpAndInverseLerpClampAndSurviveEmptyIntervals) {
  EXPECT_FLOAT_EQ(Lerp(10, 20, 0.25f), 12.5f);
  EXPECT_FLOAT_EQ(Lerp(10, 20, 1.5f), 20);
  EXPECT_FLOAT_EQ(Lerp(10, 20, -1), 10);
  EXPECT_FLOAT_EQ(InverseLerp(10, 20, 12.5f), 0.25f);
  EXPECT_FLOAT_EQ(InverseLerp(10, 20, 30), 1);
  EXPECT_FLOAT_EQ(InverseLerp(20, 10, 12.5f), 0.75f);
  // Equal bounds give 0 whatever the value, avoiding a division by zero.
  EXPECT_EQ(InverseLerp(3, 3, 3), 0);
  EXPECT_EQ(InverseLerp(3, 3, -100), 0);
}

TEST(FloatMath, WrappedDeltaAngleLiesInHalfOpenInterval) {
  struct Case {
    float current, target, expected;
  };
  // A half turn is reported as +180 from either side, so -180 does not occur as a result.
  const Case cases[] = {
      {0, 270, -90},  {270, 0, 90},  {10, 20, 10},   {350, 10, 20},  {0, 180, 180},
      {0, -180, 180}, {0, 540, 180}, {0, -190, 170}, {-720, 45, 45}, {0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(WrappedDeltaAngle(c.current, c.target), c.expected) << c.current << " -> " << c.target;
  }
}

TEST(FloatMath, WrappedLerpAngleTakesTheShorterArc) {
  // The result is not wrapped: 350 plus half of the +20 delta is 360, not 0.
  EXPECT_FLOAT_EQ(WrappedLerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(WrappedLerpAngle(10, 350, 0.5f), 0);
  EXPECT_FLOAT_EQ(WrappedLerpAngle(0, 90, 2), 90);
}

}  // namespace
}  // namespace kestrune
