/*
 * Checks the optional steps applied to generated points: filter, sort, scale, offset and the shift
 * that puts the closest point on the origin. A test switches steps on by adding their components,
 * passes a list to Generate or to a single step, and compares the result exactly. The order of
 * steps is part of that result, so the numbers are picked to come out differently if scale and
 * offset, or filter and scale, changed places.
 */
#include "geometry/components/positions/position_generator_steps.h"

#include <gtest/gtest.h>

#include <vector>

#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/positions/position_filters.h"
#include "geometry/components/positions/position_generators.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "tests/geometry/components/geometry_fixture.h"

namespace kestrune {
namespace {

class PositionGeneratorSteps : public testing::GeometryFixture {};

TEST_F(PositionGeneratorSteps, SortByDistanceThenAlongDirection) {
  // Squared distances from (1, 1) are 17, 5, 1 and 18 in list order; dots with (-1, -0.1) are -5,
  // -0.3, -1 and 2.2. The two sort orders differ, so the row with both components shows which one
  // wins.
  const std::vector<glm::vec2> points = {{5, 0}, {0, 3}, {1, 0}, {-2, -2}};
  struct Case {
    bool position, direction;
    std::vector<glm::vec2> expected;
  };
  const Case cases[] = {
      {false, false, points},  // SortPositions alone, with neither: unchanged
      {true, false, {{1, 0}, {0, 3}, {5, 0}, {-2, -2}}},  // nearest to (1, 1) first
      {false, true, {{5, 0}, {1, 0}, {0, 3}, {-2, -2}}},  // ascending dot with (-1, -0.1)
      {true, true, {{5, 0}, {1, 0}, {0, 3}, {-2, -2}}},   // the direction decides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.position << c.direction);
    engine::GameObject& object = Make("Sorter");
    object.AddComponent<SortPositions>();
    if (c.position) object.AddComponent<Position2D>().position = {1, 1};
    if (c.direction) object.AddComponent<Direction2D>().direction = {-1, -0.1f};
    std::vector<glm::vec2> list = points;
    Position2DGeneratorUtils::SortPositions(object, &list);
    EXPECT_EQ(list, c.expected);
  }
  engine::GameObject& unmarked = Make("Unmarked");
  unmarked.AddComponent<Position2D>();
  std::vector<glm::vec2> list = points;
  Position2DGeneratorUtils::SortPositions(unmarked, &list);
  EXPECT_EQ(list, points) << "no SortPositions: no sort";
}

TEST_F(PositionGeneratorSteps, ScaleOffsetAndResetRunInOrder) {
  engine::GameObject& object = Make("Generator");
  object.AddComponent<TransformPositionsGenerator>();
  for (const glm::vec2 p : {glm::vec2(2, 0), glm::vec2(1, 1), glm::vec2(-1, -1)}) ChildAt(object, "Child", p);
  // Offsetting first would give (0, -9) for the first child instead of (2, -3).
  object.AddComponent<PositionGeneratorOutputScale>().scale = {2, 3};
  object.AddComponent<PositionGeneratorOutputOffset>().offset = {-2, -3};
  std::vector<glm::vec2> list;
  Position2DGeneratorUtils::Generate(object, &list);
  // scaled (4, 0), (2, 3), (-2, -3), then offset: (2, -3), (0, 0), (-4, -6)
  EXPECT_EQ(list, (std::vector<glm::vec2>{{2, -3}, {0, 0}, {-4, -6}}));

  object.AddComponent<PositionGeneratorResetClosestAtZero>();
  // Generate appends, so the three points of the first run must go before the next exact
  // comparison.
  list.clear();
  object.GetComponent<PositionGeneratorOutputOffset>()->offset = {1, 1};
  Position2DGeneratorUtils::Generate(object, &list);
  // (5, 1), (3, 4), (-1, -2): the closest to the origin, (-1, -2), moves onto it
  EXPECT_EQ(list, (std::vector<glm::vec2>{{6, 3}, {4, 6}, {0, 0}}));
}

TEST_F(PositionGeneratorSteps, ResetAtZeroTakesTheFirstOfTiedClosestPoints) {
  engine::GameObject& object = Make("Reset");
  object.AddComponent<PositionGeneratorResetClosestAtZero>();
  // Squared lengths are 4, 2 and 2. The earlier of the tied points, (1, 1), is subtracted from the
  // whole list. An empty list has no closest point and stays empty.
  std::vector<glm::vec2> list = {{2, 0}, {1, 1}, {-1, -1}};
  Position2DGeneratorUtils::ResetAtZero(object, &list);
  EXPECT_EQ(list, (std::vector<glm::vec2>{{1, -1}, {0, 0}, {-2, -2}}));
  std::vector<glm::vec2> empty;
  Position2DGeneratorUtils::ResetAtZero(object, &empty);
  EXPECT_TRUE(empty.empty());
}

TEST_F(PositionGeneratorSteps, FilterRunsBeforeSortAndScale) {
  engine::GameObject& area = Make("Area");
  area.AddComponent<WorldRectangle>().rect = Rectangle(0, 0, 10, 10);
  engine::GameObject& object = Make("Generator");
  object.AddComponent<TransformPositionsGenerator>();
  for (const glm::vec2 p : {glm::vec2(8, 1), glm::vec2(1, 1), glm::vec2(12, 1), glm::vec2(4, 1)})
    ChildAt(object, "Child", p);
  object.AddComponent<PositionFilter_VisualRect>().rectangleObject = &area;
  object.AddComponent<SortPositions>();
  object.AddComponent<Direction2D>().direction = {1, 0};
  // Ascending dot with (1, 0) orders the kept points by x as 1, 4, 8, and doubling gives 2, 8, 16.
  // Filtering after the scale would lose (16, 1), which lies beyond the area's 10.
  object.AddComponent<PositionGeneratorOutputScale>().scale = {2, 1};
  std::vector<glm::vec2> list;
  Position2DGeneratorUtils::Generate(object, &list);
  // (12, 1) is dropped before scaling would have mattered; scaling would have moved (8, 1) out.
  EXPECT_EQ(list, (std::vector<glm::vec2>{{2, 1}, {8, 1}, {16, 1}}));
}

}  // namespace
}  // namespace kestrune
