/*
 * Checks four-sided margins: their product, their text form, and how they are derived from a size
 * and a pivot.
 */
#include "geometry/math/padding.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(Padding, MultipliesMarginByMarginAndPrintsAllFour) {
  const Padding a{1, 2, 3, 4}, b{2, 0.5f, -1, 10};
  EXPECT_EQ(a * b, (Padding{2, 1, -3, 40}));
  EXPECT_EQ(a * Padding::zero, Padding::zero);
  EXPECT_EQ(a.ToString(), "top: 1, bottom: 2, left: 3, right: 4");
  EXPECT_EQ((Padding{0.5f, 0, -1, 2.25f}).ToString(), "top: 0.5, bottom: 0, left: -1, right: 2.25");
}

TEST(PaddingUtils, PaddingFromPivotAndSize) {
  const Rectangle rect(5, 5, 10, 4);
  // Only the size counts, not the position: top is (1 - 0.75) * 4 = 1 and left is 0.25 * 10 = 2.5.
  EXPECT_EQ(PaddingUtils::GetPaddingFromPivot(rect, {0.25f, 0.75f}), (Padding{1, 3, 2.5f, 7.5f}));
  EXPECT_EQ(PaddingUtils::GetPaddingFromPivot(rect, {0, 0}), (Padding{4, 0, 0, 10}));
  EXPECT_EQ(PaddingUtils::GetPadding({6, 2}), (Padding{1, 1, 3, 3}));
}

}  // namespace
}  // namespace kestrune
