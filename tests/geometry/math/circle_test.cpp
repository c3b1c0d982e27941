/*
 * Pins down the circle helpers for containment and clamping at their edge cases. Containment
 * leaves the rim out, while clamping counts a rim point as moved although its coordinates stay the
 * same.
 */
#include "geometry/math/circle.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(CircleUtils, IsInsideExcludesTheRim) {
  const Circle circle{{1, 1}, 2};
  EXPECT_TRUE(CircleUtils::IsInside({1, 1}, circle));
  EXPECT_TRUE(CircleUtils::IsInside({2.9f, 1}, circle));
  EXPECT_FALSE(CircleUtils::IsInside({3, 1}, circle));
  EXPECT_FALSE(CircleUtils::IsInside({1, -1}, circle));
  EXPECT_FALSE(CircleUtils::IsInside({1, 1}, Circle{{1, 1}, 0}));
}

TEST(CircleUtils, Clamp) {
  struct Case {
    const char* name;
    glm::vec2 position;
    Circle circle;
    bool moved;
    glm::vec2 expected;
  };
  // With a radius of zero or less the result is the centre but the return value is false, so the
  // flag alone does not tell whether the position changed.
  const Case cases[] = {
      {"zero radius", {5, 5}, {{1, 2}, 0}, false, {1, 2}},
      {"negative radius", {5, 5}, {{1, 2}, -3}, false, {1, 2}},
      {"at the centre", {1, 2}, {{1, 2}, 3}, false, {1, 2}},
      {"inside", {2, 3}, {{1, 2}, 3}, false, {2, 3}},
      {"outside", {1, 12}, {{1, 2}, 3}, true, {1, 5}},
      {"on the rim", {4, 2}, {{1, 2}, 3}, true, {4, 2}},
  };
  for (const auto& c : cases) {
    // The value -99 matches no expected coordinate, so a call that returns false without writing
    // its output fails.
    glm::vec2 clamped(-99);
    EXPECT_EQ(CircleUtils::Clamp(c.position, c.circle, clamped), c.moved) << c.name;
    EXPECT_NEAR(clamped.x, c.expected.x, 1e-5f) << c.name;
    EXPECT_NEAR(clamped.y, c.expected.y, 1e-5f) << c.name;
    EXPECT_EQ(CircleUtils::Clamp(c.position, c.circle), clamped) << c.name;
  }
}

}  // namespace
}  // namespace kestrune
