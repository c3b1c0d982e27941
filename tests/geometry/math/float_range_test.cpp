/*
 * Checks the operations on float ranges, then the Hermite interpolation. A range may be reversed,
 * with min above max: normalizing and interpolating then run from min down to max, whereas length
 * and maximum ignore the direction. Mapping joins the two halves, normalizing in the input range
 * and interpolating in the output range, so clamping and empty-range handling carry over to it.
 */
#include "geometry/math/float_range.h"

#include <gtest/gtest.h>

#include "geometry/math/interpolation.h"

namespace kestrune {
namespace {

TEST(FloatRangeUtils, GetNormalizedInRangeHandlesEmptyAndReversedRanges) {
  struct Case {
    FloatRange range;
    float value, expected;
  };
  // An empty range gives 0 even for values above it. In the reversed range 10 to 0, the value 7.5
  // is a quarter of the way: (7.5 - 10) / (0 - 10) = 0.25.
  const Case cases[] = {
      {{2, 2}, 2, 0},   {{2, 2}, 7, 0},         {{2, 2}, -100, 0}, {{0, 10}, 2.5f, 0.25f}, {{0, 10}, -5, 0},
      {{0, 10}, 15, 1}, {{10, 0}, 7.5f, 0.25f}, {{10, 0}, 10, 0},  {{10, 0}, 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(FloatRangeUtils::GetNormalizedInRange(c.range, c.value), c.expected)
        << c.range.ToString() << " value " << c.value;
  }
}

TEST(FloatRangeUtils, GetValueClampsWhileUnclampedExtrapolates) {
  const FloatRange range(0, 10);
  EXPECT_FLOAT_EQ(FloatRangeUtils::GetValue(range, 1.5f), 10);
  EXPECT_FLOAT_EQ(FloatRangeUtils::GetValue(range, -0.5f), 0);
  EXPECT_FLOAT_EQ(FloatRangeUtils::GetValueUnclamped(range, 1.5f), 15);
  EXPECT_FLOAT_EQ(FloatRangeUtils::GetValueUnclamped(range, -0.5f), -5);
  EXPECT_FLOAT_EQ(FloatRangeUtils::GetValue(FloatRange(10, 0), 0.25f), 7.5f);
}

TEST(FloatRangeUtils, LengthAndMaxOfReversedRanges) {
  EXPECT_FLOAT_EQ(FloatRangeUtils::GetLength(FloatRange(10, 0)), 10);
  EXPECT_FLOAT_EQ(FloatRangeUtils::Max(FloatRange(10, 0)), 10);
  EXPECT_FLOAT_EQ(FloatRangeUtils::GetLength(FloatRange(-3, 5)), 8);
  EXPECT_FLOAT_EQ(FloatRangeUtils::Max(FloatRange(-3, 5)), 5);
}

TEST(FloatRangeUtils, MapClampsToTheOutputRange) {
  const FloatRange in(0, 10), out(100, 200);
  EXPECT_FLOAT_EQ(FloatRangeUtils::Map(in, out, 15), 200);
  EXPECT_FLOAT_EQ(FloatRangeUtils::Map(in, out, 5), 150);
  // 2.5 normalizes to 0.25, and a quarter of the way from 200 down to 100 is 175.
  EXPECT_FLOAT_EQ(FloatRangeUtils::Map(in, FloatRange(200, 100), 2.5f), 175);
  // An empty input range normalizes to 0, so the output is its min.
  EXPECT_FLOAT_EQ(FloatRangeUtils::Map(FloatRange(4, 4), out, 9), 100);
}

TEST(FloatRangeUtils, LerpMovesBothBoundsWithClampedT) {
  const FloatRange a(0, 10), b(10, 30);
  EXPECT_EQ(FloatRangeUtils::Lerp(a, b, 0.5f), FloatRange(5, 20));
  EXPECT_EQ(FloatRangeUtils::Lerp(a, b, 2), b);
  EXPECT_EQ(FloatRangeUtils::Lerp(a, b, -1), a);
}

TEST(FloatRangeUtils, IsInRangeIncludesBothBounds) {
  const FloatRange outer(0, 10);
  EXPECT_TRUE(FloatRangeUtils::IsInRange({0, 10}, outer));
  EXPECT_TRUE(FloatRangeUtils::IsInRange({2, 3}, outer));
  EXPECT_FALSE(FloatRangeUtils::IsInRange({-1, 5}, outer));
  EXPECT_FALSE(FloatRangeUtils::IsInRange({5, 10.5f}, outer));
  // Bounds are compared one by one, so a reversed inner range inside the outer one counts.
  EXPECT_TRUE(FloatRangeUtils::IsInRange({8, 2}, outer));
}

TEST(FloatRange, TextFormNamesBothBounds) {
  EXPECT_EQ(FloatRange(1.5f, -2).ToString(), "min: 1.5, max: -2");
  // 0.1f has no exact binary form; the text must stay short and not show the stored digits.
  EXPECT_EQ(FloatRange(0.1f, 3).ToString(), "min: 0.1, max: 3");
}

TEST(Interpolation, HermiteIsClampedSmoothstep) {
  EXPECT_FLOAT_EQ(Interpolation::Hermite(0, 10, 0.5f), 5);
  // Smoothstep is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625, times 10.
  EXPECT_FLOAT_EQ(Interpolation::Hermite(0, 10, 0.25f), 1.5625f);
  EXPECT_FLOAT_EQ(Interpolation::Hermite(0, 10, 2), 10);
  // t is clamped to 0 first, which gives the start value even when the end is lower.
  EXPECT_FLOAT_EQ(Interpolation::Hermite(4, -4, -1), 4);
}

}  // namespace
}  // namespace kestrune
