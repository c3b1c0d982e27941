/*
 * Checks a local rectangle placed in the world by a position and an angle in degrees, through its
 * bounds, its centre and its pair of transforms.
 */
#include "geometry/math/rotated_rect.h"

#include <gtest/gtest.h>

#include <glm/vec4.hpp>

namespace kestrune {
namespace {

TEST(RotatedRect, BoundsRectKeepsTheLocalSizeAroundTheWorldCentre) {
  const RotatedRect r{Rectangle(-2, -1, 4, 2), {10, 0}, 90};
  // The local centre (0, 0) lands on (10, 0), so the minimum corner is (10 - 2, 0 - 1). The size
  // stays 4 by 2 even though the turned shape spans 2 by 4.
  Rectangle bounds = r.boundsRect();
  EXPECT_NEAR(bounds.x, 8, 1e-5f);
  EXPECT_NEAR(bounds.y, -1, 1e-5f);
  EXPECT_EQ(bounds.width, 4);
  EXPECT_EQ(bounds.height, 2);
}

TEST(RotatedRect, CenterIsTheLocalCentreMovedIntoTheWorld) {
  const RotatedRect r{Rectangle(0, 0, 4, 2), {10, 0}, 90};
  // Local centre (2, 1) turned a quarter counter-clockwise is (-1, 2).
  EXPECT_NEAR(r.center().x, 9, 1e-5f);
  EXPECT_NEAR(r.center().y, 2, 1e-5f);
}

TEST(RotatedRect, TransformInverseUndoesTransform) {
  const RotatedRect r{Rectangle(0, 0, 1, 1), {3, -4}, 33};
  const glm::vec4 p(1.5f, 2.5f, 0, 1);
  glm::vec4 back = r.transformInverse() * (r.transform() * p);
  EXPECT_NEAR(back.x, p.x, 1e-5f);
  EXPECT_NEAR(back.y, p.y, 1e-5f);
  // The local origin lands on the position whatever the angle is.
  glm::vec4 origin = r.transform() * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(origin.x, 3, 1e-6f);
  EXPECT_NEAR(origin.y, -4, 1e-6f);
}

}  // namespace
}  // namespace kestrune
