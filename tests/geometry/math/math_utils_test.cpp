/*
 * Checks unclamped inverse interpolation, the position of an angle on a counter-clockwise arc, and
 * projections of points onto lines. Inputs without extent, such as equal bounds, an empty arc or a
 * segment of length zero, must give 0 and not NaN.
 */
#include "geometry/math/math_utils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestrune {
namespace {

TEST(MathUtils, InverseLerpUnclampedExtrapolatesAndSurvivesEqualBounds) {
  EXPECT_EQ(MathUtils::InverseLerpUnclamped(2, 2, 7), 0);
  EXPECT_FLOAT_EQ(MathUtils::InverseLerpUnclamped(0, 10, 15), 1.5f);
  EXPECT_FLOAT_EQ(MathUtils::InverseLerpUnclamped(10, 0, 15), -0.5f);
}

TEST(MathUtils, InverseLerpAngleCCWFollowsTheArcAcrossWrapAround) {
  struct Case {
    float a, b, angle, expected;
  };
  // The arc runs counter-clockwise from a to b, so 90 to 0 spans 270 degrees and 180 lies 90 / 270
  // of the way along. Angles off the arc go to the nearer end: for 0 to 90, 200 is 110 past b,
  // while 300 is 60 before a.
  const Case cases[] = {
      {0, 90, 45, 0.5f},     {0, 90, 90, 1},         {350, 10, 0, 0.5f},  // across 0
      {350, 10, 355, 0.25f}, {90, 0, 180, 1.0f / 3},  // midpoint below a: the long way round, through 180 and
                                                      // 270
      {0, 90, 200, 1},                                // beyond b: clamped
      {0, 90, 300, 0},                                // before a: clamped
      {30, 30, 50, 0},                                // no arc
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(MathUtils::InverseLerpAngleCCW(c.a, c.b, c.angle), c.expected, 1e-6f)
        << c.a << " to " << c.b << " at " << c.angle;
  }
}

TEST(MathUtils, ProjectionsOntoLines) {
  EXPECT_EQ(MathUtils::ProjectPointOnLine({1, 1}, {1, 0}, {5, 3}), glm::vec2(5, 1));
  // Not divided by the segment length: the distance along it times its length.
  EXPECT_FLOAT_EQ(MathUtils::GetPositionOnLineSegment({0, 0}, {2, 0}, {1, 5}), 2);
  // The second argument is a direction, not a second point: (6, 3) dot (0, 2) = 6.
  EXPECT_FLOAT_EQ(MathUtils::GetPositionOnLine({1, 0}, {0, 2}, {7, 3}), 6);
}

TEST(MathUtils, NormalizedPositionOnSegmentIsUnclampedAndZeroForAPointSegment) {
  EXPECT_FLOAT_EQ(MathUtils::GetNormalizedPositionOnLineSegment({0, 0}, {4, 0}, {1, 9}), 0.25f);
  EXPECT_FLOAT_EQ(MathUtils::GetNormalizedPositionOnLineSegment({0, 0}, {4, 0}, {6, 0}), 1.5f);
  // (-2, -1) dot (0, 2) is -2, over the squared length 4.
  EXPECT_FLOAT_EQ(MathUtils::GetNormalizedPositionOnLineSegment({2, 2}, {2, 4}, {0, 1}), -0.5f);
  float degenerate = MathUtils::GetNormalizedPositionOnLineSegment({1, 1}, {1, 1}, {5, 5});
  EXPECT_FALSE(std::isnan(degenerate));
  EXPECT_EQ(degenerate, 0);
}

}  // namespace
}  // namespace kestrune
