/*
 * Checks the intersection of two 3D lines, each a point plus a direction, which yields a signed
 * position along the first line.
 */
#include "geometry/math/math_ext.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(MathExt, LineLineIntersection) {
  struct Case {
    const char* name;
    glm::vec3 point1, vec1, point2, vec2;
    bool expected;
    float along;
  };
  // The position counts multiples of vec1, not distance: with direction (2, 0, 0), x = 3 is
  // reached at 1.5.
  const Case cases[] = {
      {"crossing", {0, 0, 0}, {1, 0, 0}, {3, 5, 0}, {0, -1, 0}, true, 3},
      {"scaled direction", {0, 0, 0}, {2, 0, 0}, {3, 5, 0}, {0, -1, 0}, true, 1.5f},
      {"behind the start", {1, 1, 0}, {1, 1, 0}, {-2, 0, 0}, {0, 1, 0}, true, -3},
      {"parallel", {0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {-3, 0, 0}, false, 0},
      {"same line", {0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {1, 0, 0}, false, 0},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, {3, 5, 0}, {0, -1, 0}, false, 0},
      {"skew", {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, false, 0},
  };
  for (const auto& c : cases) {
    // Failure must overwrite this with 0.
    float along = 99;
    EXPECT_EQ(MathExt::LineLineIntersection(along, c.point1, c.vec1, c.point2, c.vec2), c.expected) << c.name;
    EXPECT_FLOAT_EQ(along, c.along) << c.name;
  }
}

}  // namespace
}  // namespace kestrune
