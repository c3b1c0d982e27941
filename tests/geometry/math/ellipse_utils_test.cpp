/*
 * Exercises point containment and line intersection for axis-aligned ellipses given by a centre
 * and two semi-axes. Semi-axes may be negative, which changes nothing, or zero, which gives no
 * containment and no intersections. The intersection cases run through one shared results vector,
 * so they also show that a call replaces what the vector held before.
 */
#include "geometry/math/ellipse_utils.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using Mode = EllipseUtils::LineIntersectionMode;

TEST(EllipseUtils, IsInsideIncludesTheRim) {
  const glm::vec2 center(1, 1), radius(2, 1);
  EXPECT_TRUE(EllipseUtils::IsInside({3, 1}, center, radius));
  EXPECT_TRUE(EllipseUtils::IsInside({1, 2}, center, radius));
  // Offset (1, 0.5) over semi-axes (2, 1) gives 0.25 + 0.25 = 0.5, below the limit of 1.
  EXPECT_TRUE(EllipseUtils::IsInside({2, 1.5f}, center, radius));
  EXPECT_FALSE(EllipseUtils::IsInside({1, 2.01f}, center, radius));
  // This point lies within the ellipse's bounding box, but 0.5625 + 0.81 exceeds 1.
  EXPECT_FALSE(EllipseUtils::IsInside({2.5f, 1.9f}, center, radius));
  // Negative semi-axes describe the same ellipse.
  EXPECT_TRUE(EllipseUtils::IsInside({3, 1}, center, -radius));
}

TEST(EllipseUtils, IsInsideOfAFlatEllipseIsFalseInsteadOfNaN) {
  EXPECT_FALSE(EllipseUtils::IsInside({0, 0}, {0, 0}, {0, 1}));
  EXPECT_FALSE(EllipseUtils::IsInside({0, 0.5f}, {0, 0}, {2, 0}));
}

TEST(EllipseUtils, FindEllipseSegmentIntersections) {
  struct Case {
    const char* name;
    glm::vec2 center, radius, pt1, pt2;
    Mode mode;
    std::vector<glm::vec2> expected;
  };
  // Order matters: the crossing further along the direction from pt1 to pt2 comes first, and a
  // tangent yields one point instead of two equal ones. Segment mode drops crossings outside
  // pt1..pt2: from (0, 0) to (2, 0) the unit circle is met at fractions 0.5 and -0.5, and the
  // second goes.
  const Case cases[] = {
      {"through, segment", {0, 0}, {1, 1}, {-2, 0}, {2, 0}, Mode::Segment, {{1, 0}, {-1, 0}}},
      {"from the centre, segment", {0, 0}, {1, 1}, {0, 0}, {2, 0}, Mode::Segment, {{1, 0}}},
      {"from the centre, infinite", {0, 0}, {1, 1}, {0, 0}, {2, 0}, Mode::Infinite, {{1, 0}, {-1, 0}}},
      {"short of the rim, segment", {0, 0}, {1, 1}, {-0.5f, 0}, {0.5f, 0}, Mode::Segment, {}},
      {"short of the rim, infinite",
       {0, 0},
       {1, 1},
       {-0.5f, 0},
       {0.5f, 0},
       Mode::Infinite,
       {{1, 0}, {-1, 0}}},
      {"tangent", {0, 0}, {2, 1}, {-3, 1}, {3, 1}, Mode::Segment, {{0, 1}}},
      {"miss", {0, 0}, {1, 1}, {-3, 2}, {3, 2}, Mode::Infinite, {}},
      {"offset ellipse", {1, 1}, {2, 1}, {-5, 1}, {5, 1}, Mode::Segment, {{3, 1}, {-1, 1}}},
      {"negative semi-axes", {1, 1}, {-2, -1}, {-5, 1}, {5, 1}, Mode::Segment, {{3, 1}, {-1, 1}}},
      {"zero semi-axis", {0, 0}, {0, 1}, {-2, 0}, {2, 0}, Mode::Infinite, {}},
      {"zero-length segment", {0, 0}, {1, 1}, {0, 0}, {0, 0}, Mode::Infinite, {}},
  };
  std::vector<glm::vec2> results;
  for (const auto& c : cases) {
    results.assign(3, glm::vec2(42));  // stale content from an earlier call must go
    EllipseUtils::FindEllipseSegmentIntersections(c.center, c.radius, c.pt1, c.pt2, results, c.mode);
    // Must be fatal, because the loop below indexes the expected points by the result's size.
    ASSERT_EQ(results.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < results.size(); ++i) {
      EXPECT_NEAR(results[i].x, c.expected[i].x, 1e-5f) << c.name << " #" << i;
      EXPECT_NEAR(results[i].y, c.expected[i].y, 1e-5f) << c.name << " #" << i;
    }
  }
}

}  // namespace
}  // namespace kestrune
