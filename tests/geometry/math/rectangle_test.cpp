/*
 * Checks a rectangle held as a corner plus a size: swapped corners are kept as a negative size,
 * and moving one bound resizes it.
 */
#include "geometry/math/rectangle.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(Rectangle, SwappedCornersGiveNegativeSize) {
  Rectangle r = Rectangle::MinMaxRect(4, 5, 1, 1);
  // Width is 1 - 4 = -3, so xMax, 4 - 3 = 1, lies left of x.
  EXPECT_EQ(r, Rectangle(4, 5, -3, -4));
  EXPECT_EQ(r.xMax(), 1);
  EXPECT_EQ(r.center(), glm::vec2(2.5f, 3));
}

TEST(Rectangle, ContainsIsMinimumInclusiveMaximumExclusive) {
  const Rectangle r(0, 0, 2, 1);
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_TRUE(r.Contains({1.99f, 0.99f}));
  EXPECT_FALSE(r.Contains({2, 0.5f}));
  EXPECT_FALSE(r.Contains({1, 1}));
  EXPECT_FALSE(r.Contains({-0.01f, 0.5f}));
  // No x is both >= 0 and < -2.
  EXPECT_FALSE(Rectangle(0, 0, -2, -1).Contains({-1, -0.5f}));
}

TEST(Rectangle, SettingABoundKeepsTheOppositeOne) {
  Rectangle r(1, 2, 3, 4);
  r.SetXMin(0);
  r.SetYMax(10);
  // The right edge stays at 4, so the width becomes 4; the height becomes 10 - 2 = 8.
  EXPECT_EQ(r, Rectangle(0, 2, 4, 8));
  r.SetYMin(3);
  r.SetXMax(1);
  EXPECT_EQ(r, Rectangle(0, 3, 1, 7));
}

}  // namespace
}  // namespace kestrune
