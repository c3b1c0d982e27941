#include "geometry/math/rect_raycast.h"

#include <gtest/gtest.h>

#include "geometry/math/rotated_rect.h"

namespace kestrune {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* name) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << name;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << name;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << name;
}

TEST(RectRaycast, RaycastFromInsideRect) {
  struct Case {
    const char* name;
    glm::vec3 origin, direction, expected;
  };
  const Rectangle rect(-1, -2, 2, 4);
  const Case cases[] = {
      {"diagonal", {0, 0, 0}, {1, 1, 0}, {1, 1, 0}},
      {"left, z dropped", {0, 1, 5}, {-1, 0, 0}, {-1, 1, 0}},
      {"down", {0.5f, 0, 0}, {0, -1, 0}, {0.5f, -2, 0}},
      {"steep", {0, 0, 0}, {1, 4, 0}, {0.5f, 2, 0}},
      {"origin outside", {3, 0, 7}, {-1, 0, 0}, {3, 0, 0}},
      {"origin on the maximum side is outside", {1, 0, 0}, {-1, 0, 0}, {1, 0, 0}},
      // On the minimum x side heading out of it: no crossing on x, so y decides.
      {"minimum side, out and up", {-1, 0, 0}, {-1, 1, 0}, {-3, 2, 0}},
      {"minimum side, straight out", {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}},
      {"minimum side, heading in", {-1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
      // The direction of an angle of 180 degrees keeps a rounding rest on y.
      {"minimum side, straight out with a rounding rest", {-1, 0, 0}, {-1, -8.742278e-8f, 0}, {-1, 0, 0}},
      {"along z only", {0, 0, 0}, {0, 0, 1}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    ExpectNear(RectRaycast::RaycastFromInsideRect(rect, Ray(c.origin, c.direction)), c.expected, c.name);
  }
}

TEST(RectRaycast, PlacedRectangleCastsInItsOwnFrame) {
  // Local rectangle 4 wide and 2 high, turned a quarter: in the world it spans x 9..11 and
  // y -2..2 around (10, 0).
  const RotatedRect placed{Rectangle(-2, -1, 4, 2), {10, 0}, 90};
  const glm::mat4 m = placed.transform();
  ExpectNear(RectRaycast::RaycastFromInsideRect(placed.rectangle, m, Ray({10, 0, 0}, {0, 1, 0})), {10, 2, 0},
             "up the long side");
  ExpectNear(RectRaycast::RaycastFromInsideRect(placed.rectangle, m, Ray({10, 0, 0}, {1, 0, 0})), {11, 0, 0},
             "across");
  ExpectNear(RectRaycast::RaycastFromInsideRect(placed.rectangle, m, Ray({10, 0, 0}, {3, 3, 0})), {11, 1, 0},
             "diagonal, direction not of unit length");
  ExpectNear(RectRaycast::RaycastFromInsideRect(placed.rectangle, m, Ray({20, 0, 0}, {1, 0, 0})), {20, 0, 0},
             "outside");
}

}  // namespace
}  // namespace kestrune
