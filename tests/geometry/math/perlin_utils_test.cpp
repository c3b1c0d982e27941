/*
 * Checks the noise function's range and spread, and the 2D vector built from two noise samples,
 * including for huge and non-finite input.
 */
#include "geometry/math/perlin_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kestrune {
namespace {

TEST(PerlinUtils, NoiseStaysNearZeroToOneAndVaries) {
  float lowest = 1, highest = 0;
  for (int i = 0; i < 400; ++i) {
    // Fractional steps sample between whole coordinates, and the -20 offset takes y through
    // negative values as well. The bounds below leave a small margin for overshoot past 0 and 1.
    float n = PerlinUtils::Noise(i * 0.37f, i * 0.11f - 20);
    lowest = std::min(lowest, n);
    highest = std::max(highest, n);
  }
  EXPECT_GE(lowest, -0.05f);
  EXPECT_LE(highest, 1.05f);
  EXPECT_GT(highest - lowest, 0.3f);
}

TEST(PerlinUtils, GetVector2SwapsCoordinatesForTheSecondComponent) {
  const glm::vec2 pos(1.3f, 7.9f);
  glm::vec2 v = PerlinUtils::GetVector2(pos);
  glm::vec2 swapped = PerlinUtils::GetVector2({pos.y, pos.x});
  EXPECT_FLOAT_EQ(v.y, swapped.x);
  // Noise of about 0 to 1 is stretched to about -1 to 1.
  EXPECT_FLOAT_EQ(v.x, 2 * PerlinUtils::Noise(pos.x, pos.y) - 1);
}

TEST(PerlinUtils, GetVector2NeverReturnsNaNOrHugeComponents) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const glm::vec2 inputs[] = {{0, 0},   {1e9f, -1e9f}, {nan, 2},        {3, nan},
                              {inf, 0}, {-inf, inf},   {123.4f, -56.7f}};
  for (auto pos : inputs) {
    glm::vec2 v = PerlinUtils::GetVector2(pos);
    for (float c : {v.x, v.y}) {
      EXPECT_FALSE(std::isnan(c)) << pos.x << ", " << pos.y;
      // A finite bound also rejects infinity, which the NaN check lets through.
      EXPECT_LE(std::fabs(c), 1e8f) << pos.x << ", " << pos.y;
    }
  }
}

}  // namespace
}  // namespace kestrune
