/*
 * Checks the estimated count of equal circles in a rectangle, which matches width * height / (2 *
 * sqrt(3) * radius^2).
 */
#include "geometry/math/rectangle_packing.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(RectanglePacking, EstimateUsesHexagonalDensity) {
  EXPECT_NEAR(RectanglePacking::GetTriangularPackingEstimatedCount(10, 10, 1), 28.87f, 0.01f);
  // 8 / (2 * 1.732 * 0.25) = 9.2376.
  EXPECT_NEAR(RectanglePacking::GetTriangularPackingEstimatedCount(4, 2, 0.5f), 9.2376f, 1e-3f);
  // A zero radius must give 0, not infinity or NaN.
  EXPECT_EQ(RectanglePacking::GetTriangularPackingEstimatedCount(10, 10, 0), 0);
  EXPECT_EQ(RectanglePacking::GetTriangularPackingEstimatedCount(0, 10, 0), 0);
}

}  // namespace
}  // namespace kestrune
