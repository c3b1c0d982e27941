/*
 * Checks how FilterPositions removes points from a list in place, according to the filter
 * components on an object. A rectangle and a circle can be combined, and an optional mode
 * component chooses which side of a rectangle is kept. Removal does not preserve order, so most
 * tests sort the result before comparing it. Each object gets its own set of filter components, so
 * no setting carries over between cases.
 */
#include "geometry/components/positions/position_filters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "geometry/components/positions/position_2d.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "tests/geometry/components/geometry_fixture.h"

namespace kestrune {
namespace {

using Mode = PositionFilter_Mode::Mode;

class PositionFilters : public testing::GeometryFixture {
 protected:
  // The rectangle (0, 0)..(4, 4) on an object of its own.
  engine::GameObject& Area() {
    // Every call makes a new object, so filters set up with separate calls do not share a
    // rectangle.
    engine::GameObject& area = Make("Area");
    area.AddComponent<WorldRectangle>().rect = Rectangle(0, 0, 4, 4);
    return area;
  }
  // Orders by x and then y, which makes the comparison independent of the order that filtering
  // leaves. The list is taken by value, so the caller's copy keeps its order.
  static std::vector<glm::vec2> Sorted(std::vector<glm::vec2> points) {
    std::sort(points.begin(), points.end(), [](glm::vec2 a, glm::vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return points;
  }
  // Inside the rectangle: (0, 0) on its min corner, (2, 2); outside: (4, 1) on its max edge,
  // (-1, 2), (6, 6).
  const std::vector<glm::vec2> points = {{0, 0}, {4, 1}, {2, 2}, {-1, 2}, {6, 6}};
};

// Leaving out the mode component gives the same result as DiscardOutside. The min edge counts as
// inside and the max edge as outside, so (0, 0) and (4, 1) end up on different sides. The expected
// lists are written in sorted order to match Sorted.
TEST_F(PositionFilters, RectangleKeepsOneSideByMode) {
  struct Case {
    bool withMode;
    Mode mode;
    std::vector<glm::vec2> kept;
  };
  const Case cases[] = {
      {false, Mode::DiscardOutside, {{0, 0}, {2, 2}}},
      {true, Mode::DiscardOutside, {{0, 0}, {2, 2}}},
      {true, Mode::KeepOutside, {{-1, 2}, {4, 1}, {6, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.withMode << " " << static_cast<int>(c.mode));
    engine::GameObject& object = Make("Generator");
    object.AddComponent<PositionFilter_VisualRect>().rectangleObject = &Area();
    if (c.withMode) object.AddComponent<PositionFilter_Mode>().mode = c.mode;
    // Filtering edits the list it is given, so each case works on a fresh copy of the shared
    // points.
    std::vector<glm::vec2> list = points;
    Position2DGeneratorUtils::FilterPositions(object, &list);
    EXPECT_EQ(Sorted(list), c.kept);
  }
}

// The exact order is compared here, without sorting. Because the walk goes from the back, the
// point moved into a gap has already been tested and need not be visited again; a walk from the
// front would have to recheck it.
TEST_F(PositionFilters, DroppedPointsTakeTheLastPoint) {
  engine::GameObject& object = Make("Generator");
  object.AddComponent<PositionFilter_VisualRect>().rectangleObject = &Area();
  std::vector<glm::vec2> list = {{1, 1}, {9, 9}, {2, 2}, {3, 3}, {8, 8}};
  Position2DGeneratorUtils::FilterPositions(object, &list);
  // From the back: (8, 8) drops; (9, 9) takes (3, 3)'s place.
  EXPECT_EQ(list, (std::vector<glm::vec2>{{1, 1}, {3, 3}, {2, 2}}));
}

TEST_F(PositionFilters, KeepOutsideARectangleCoveringAllEmptiesTheList) {
  engine::GameObject& object = Make("Generator");
  object.AddComponent<PositionFilter_VisualRect>().rectangleObject = &Area();
  object.AddComponent<PositionFilter_Mode>().mode = Mode::KeepOutside;
  // All three lie inside, with (3.9, 0) on the min y edge, so the removals run down to the last
  // remaining point.
  std::vector<glm::vec2> list = {{1, 1}, {2, 3}, {3.9f, 0}};
  Position2DGeneratorUtils::FilterPositions(object, &list);
  EXPECT_TRUE(list.empty());
}

TEST_F(PositionFilters, CircleRimIsOutsideAndBothShapesIntersect) {
  engine::GameObject& circleOnly = Make("Circle");
  // The distance must be less than the radius 2: (2, 0) lies exactly on the rim and is dropped,
  // while (1.9, 0) stays.
  circleOnly.AddComponent<PositionFilter_WorldCircle>().circle = Circle{{0, 0}, 2};
  std::vector<glm::vec2> list = {{2, 0}, {1.9f, 0}, {0, -1}, {3, 3}};
  Position2DGeneratorUtils::FilterPositions(circleOnly, &list);
  EXPECT_EQ(Sorted(list), (std::vector<glm::vec2>{{0, -1}, {1.9f, 0}}));

  engine::GameObject& both = Make("Both");
  both.AddComponent<PositionFilter_VisualRect>().rectangleObject = &Area();
  both.AddComponent<PositionFilter_WorldCircle>().circle = Circle{{0, 0}, 2};
  both.AddComponent<PositionFilter_Mode>().mode = Mode::DiscardOutside;
  // A point must pass both shapes. (-1, 0.5) is within the circle but left of the rectangle, while
  // (3, 3) and (1.5, 1.5) are in the rectangle but beyond the radius, the latter at a distance of
  // about 2.12.
  list = {{1, 1}, {-1, 0.5f}, {3, 3}, {0.5f, 0.5f}, {1.5f, 1.5f}};
  Position2DGeneratorUtils::FilterPositions(both, &list);
  EXPECT_EQ(Sorted(list), (std::vector<glm::vec2>{{0.5f, 0.5f}, {1, 1}}));
}

TEST_F(PositionFilters, NoListNoFilterOrAMissingRectangle) {
  engine::GameObject& plain = Make("Plain");
  std::vector<glm::vec2> list = points;
  Position2DGeneratorUtils::FilterPositions(plain, &list);
  EXPECT_EQ(list, points) << "no filter component: unchanged";
  // A null list is accepted on an object without filters.
  Position2DGeneratorUtils::FilterPositions(plain, nullptr);

  engine::GameObject& unnamed = Make("Unnamed");
  // The filter is present but names no rectangle object, which is an error and not the same as
  // having no filter.
  unnamed.AddComponent<PositionFilter_VisualRect>();
  EXPECT_THROW(Position2DGeneratorUtils::FilterPositions(unnamed, &list), std::runtime_error);
  engine::GameObject& noRect = Make("NoRect");
  // Here an object is named, but it carries no WorldRectangle, and that is refused too.
  noRect.AddComponent<PositionFilter_VisualRect>().rectangleObject = &plain;
  EXPECT_THROW(Position2DGeneratorUtils::FilterPositions(noRect, &list), std::runtime_error);
}

}  // namespace
}  // namespace kestrune
