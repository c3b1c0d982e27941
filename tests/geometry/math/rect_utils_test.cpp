/*
 * Checks helpers that grow, merge, confine, scale and subdivide rectangles stored as a minimum
 * corner plus a size. Several tests apply successive calls to one rectangle, so each expected
 * value builds on the one before and the order of steps matters. The last test repeats growing and
 * merging on a rotated rectangle, whose local rectangle changes while world points are first
 * brought into its frame.
 */
#include "geometry/math/rect_utils.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

// For results that pass through a rotation, whose rounding rules out exact comparison.
void ExpectRectNear(const Rectangle& actual, const Rectangle& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.width, expected.width, 1e-5f);
  EXPECT_NEAR(actual.height, expected.height, 1e-5f);
}

TEST(RectUtils, ExpandGrowsEachSideByItsMargin) {
  Rectangle r(0, 0, 4, 2);
  RectUtils::Expand(r, 1.0f);
  EXPECT_EQ(r, Rectangle(-1, -1, 6, 4));
  RectUtils::Expand(r, glm::vec2(1, 0));
  EXPECT_EQ(r, Rectangle(-2, -1, 8, 4));
  // Bottom belongs to the minimum y side: y goes from -1 to -3, and the height grows by 1 + 2.
  RectUtils::Expand(r, Padding{1, 2, 3, 4});  // top, bottom, left, right
  EXPECT_EQ(r, Rectangle(-5, -3, 15, 7));
  RectUtils::Expand(r, -1.0f);
  EXPECT_EQ(r, Rectangle(-4, -2, 13, 5));
}

TEST(RectUtils, EncapsulateTakesTheOuterBounds) {
  Rectangle r(0, 0, 1, 1);
  RectUtils::EncapsulateRect(r, Rectangle(2, -1, 1, 1));
  EXPECT_EQ(r, Rectangle(0, -1, 3, 2));
  RectUtils::EncapsulatePoint(r, {-2, 5});
  EXPECT_EQ(r, Rectangle(-2, -1, 5, 6));
  RectUtils::EncapsulatePoint(r, {0, 0});
  EXPECT_EQ(r, Rectangle(-2, -1, 5, 6));
}

TEST(RectUtils, KeepInside) {
  struct Case {
    const char* name;
    Rectangle inside, outside, expected;
  };
  // Each axis is handled on its own: a rectangle that fits is shifted just far enough, and one
  // that is too large is cut to the outer size and aligned with its minimum.
  const Case cases[] = {
      {"left of it", {-5, 1, 2, 2}, {0, 0, 10, 10}, {0, 1, 2, 2}},
      {"right of it", {9, 1, 2, 2}, {0, 0, 10, 10}, {8, 1, 2, 2}},
      {"wider", {-5, 1, 12, 2}, {0, 0, 10, 10}, {0, 1, 10, 2}},
      {"as wide", {3, 1, 10, 2}, {0, 0, 10, 10}, {0, 1, 10, 2}},
      {"above it", {1, 9.5f, 2, 2}, {0, 0, 10, 10}, {1, 8, 2, 2}},
      {"taller and off to the side", {-3, -3, 2, 20}, {0, 0, 10, 10}, {0, 0, 2, 10}},
      {"already inside", {0.1f, 0.3f, 3, 3}, {0, 0, 10, 10}, {0.1f, 0.3f, 3, 3}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RectUtils::KeepInside(c.inside, c.outside), c.expected) << c.name;
  }
}

TEST(RectUtils, ScaleAroundCenterKeepsTheCentre) {
  Rectangle r(0, 0, 4, 2);
  RectUtils::ScaleAroundCenter(r, 2.0f);
  EXPECT_EQ(r, Rectangle(-2, -1, 8, 4));
  // The z factor is ignored. A factor of 0 collapses the height onto the centre line y = 1.
  RectUtils::ScaleAroundCenter(r, glm::vec3(0.5f, 0, 7));
  EXPECT_EQ(r, Rectangle(0, 1, 4, 0));
}

TEST(RectUtils, GetRectOfABoxAndAroundPoint) {
  // The second vector of the box holds half sizes, so 0.5 becomes a width of 1.
  EXPECT_EQ(RectUtils::GetRect(Bounds{{1, 2, 3}, {0.5f, 1, 9}}), Rectangle(0.5f, 1, 1, 2));
  EXPECT_EQ(RectUtils::AroundPoint({1, 2}, 0.5f), Rectangle(0.5f, 1.5f, 1, 1));
  EXPECT_EQ(RectUtils::AroundPoint({1, 2}, Padding{1, 2, 3, 4}), Rectangle(-2, 0, 7, 3));
  Rectangle point = RectUtils::AroundPoint({1, 2}, 0.0f);
  EXPECT_EQ(point.min(), glm::vec2(1, 2));
  // With no area, the rectangle does not even contain the point it was built around.
  EXPECT_FALSE(point.Contains({1, 2}));
}

TEST(RectUtils, NormalizedPointsAndPartsReachBeyondTheRectangle) {
  const Rectangle r(10, 20, 4, 2);
  EXPECT_EQ(RectUtils::NormalizedToPointUnclamped(r, glm::vec2(0.5f, 1)), glm::vec2(12, 22));
  EXPECT_EQ(RectUtils::NormalizedToPointUnclamped(r, glm::vec2(-0.5f, 2)), glm::vec2(8, 24));
  EXPECT_EQ(RectUtils::NormalizedToPointUnclamped(r, glm::vec3(1, 0, 5)), glm::vec3(14, 20, 0));
  EXPECT_EQ(RectUtils::GetNormalizedPartUnclamped(r, Rectangle(0.25f, 0, 0.5f, 1)), Rectangle(11, 20, 2, 2));
  // Position and size scale separately: x is 10 - 1 * 4 = 6 and the width is 3 * 4 = 12.
  EXPECT_EQ(RectUtils::GetNormalizedPartUnclamped(r, Rectangle(-1, 0, 3, 0.5f)), Rectangle(6, 20, 12, 1));
}

TEST(RectUtils, RotatedRectExpandAndEncapsulateWorkInTheLocalFrame) {
  RotatedRect rotated{Rectangle(0, 0, 2, 2), {10, 0}, 90};
  RectUtils::Expand(rotated, 1.0f);
  EXPECT_EQ(rotated.rectangle, Rectangle(-1, -1, 4, 4));
  // World (10, 5) is local (5, 0) under a quarter turn about (10, 0).
  RectUtils::EncapsulatePoint(rotated, {10, 5});
  // Only the local maximum x moves, from 3 to 5, so the width becomes 6; local y = 0 was already
  // covered.
  ExpectRectNear(rotated.rectangle, Rectangle(-1, -1, 6, 4));
}

}  // namespace
}  // namespace kestrune
