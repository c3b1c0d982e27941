/*
 * Exercises the three sources of points behind Generate: a grid, a random fill of a rectangle and
 * the object's children. Helpers put a configured generator on a test object and collect one run
 * in a fresh list. Grid and fill points go through the object's transform, while children already
 * give world positions. The limits are pinned too: excessive counts are cut with a logged error,
 * and unusable distances or rectangles raise an exception that names the object.
 */
#include "geometry/components/positions/position_generators.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <limits>
#include <string>
#include <stdexcept>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "tests/geometry/components/geometry_fixture.h"

namespace kestrune {
namespace {

// A size mismatch returns from this helper, which keeps the indexing below in range; the calling
// test goes on.
void ExpectPoints(const std::vector<glm::vec2>& actual, const std::vector<glm::vec2>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f) << "point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f) << "point " << i;
  }
}

class PositionGenerators : public testing::GeometryFixture {
 protected:
  // Returns the component so a test can still set diameter or jitter. Tests that leave
  // characterDiameter alone count on its default of 1.6.
  GridPositionsGenerator& Grid(engine::GameObject& object, int x, int y, float spacing = 0) {
    auto& grid = object.AddComponent<GridPositionsGenerator>();
    grid.xCount = x;
    grid.yCount = y;
    grid.xSpacing = grid.ySpacing = spacing;
    return grid;
  }
  // Gives the object its own WorldRectangle, which the fill needs. The seed sits on the component,
  // so two objects with equal arguments draw the same points.
  FillRandomPositionsGenerator& Fill(engine::GameObject& object, Rectangle rect, int count, float distance, int seed) {
    object.AddComponent<WorldRectangle>().rect = rect;
    auto& fill = object.AddComponent<FillRandomPositionsGenerator>();
    fill.Count = count;
    fill.Distance = distance;
    fill.seed = seed;
    return fill;
  }
  std::vector<glm::vec2> Generate(engine::GameObject& object) {
    std::vector<glm::vec2> positions;
    Position2DGeneratorUtils::Generate(object, &positions);
    return positions;
  }
};

TEST_F(PositionGenerators, GridPointsInLocalSpace) {
  struct Case {
    int x, y;
    float spacing, diameter;
    std::vector<glm::vec2> expected;
  };
  // Along an axis the extent is d + (n - 1) * (d + spacing), centred on zero, and the points
  // divide it evenly from end to end. For 3 columns, d = 1.6 and spacing 0.4 that is 1.6 + 2 * 2 =
  // 5.6, so x runs -2.8, 0, 2.8. A zero or negative count gives no points.
  const Case cases[] = {
      {1, 1, 0, 1.6f, {{-0.8f, -0.8f}}},  // a single point sits at (-d/2, -d/2), not at the origin
      {3, 1, 0.4f, 1.6f, {{-2.8f, -0.8f}, {0, -0.8f}, {2.8f, -0.8f}}},
      // rows bottom to top, each left to right; w = 1 + 2 * 1 = 3, h = 1 + 2 * 2 = 5
      {2, 3, 1, 1, {{-1.5f, -2.5f}, {1.5f, -2.5f}, {-1.5f, 0}, {1.5f, 0}, {-1.5f, 2.5f}, {1.5f, 2.5f}}},
      {0, 3, 0, 1.6f, {}},
      {3, -1, 0, 1.6f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << " x " << c.y);
    engine::GameObject& object = Make("Grid");
    Grid(object, c.x, c.y, c.spacing).characterDiameter = c.diameter;
    ExpectPoints(Generate(object), c.expected);
  }
}

TEST_F(PositionGenerators, GridGoesToWorldSpaceWithTheJitterDrawnXThenY) {
  engine::GameObject& object = MakeAt("Grid", {10, 20});
  object.transform().SetLocalRotationZ(90);
  object.transform().SetLocalScale({2, 2, 1});
  auto& grid = Grid(object, 2, 1, 0.4f);
  grid.xRandomness = 0.2f;
  grid.yRandomness = 0.4f;
  engine::Random::InitState(42);
  // A separate generator object taken right after seeding: drawing the expected jitter from it
  // leaves the shared stream at its start for Generate.
  engine::Rng draws = engine::Random::Shared();
  std::vector<glm::vec2> expected;
  // w = 1.6 + (1.6 + 0.4) = 3.6: columns at -1.8 and 1.8, the row at -0.8
  const glm::vec2 local[] = {{-1.8f, -0.8f}, {1.8f, -0.8f}};
  for (const glm::vec2 p : local) {
    // Randomness is the full width of the jitter, so 0.2 draws from -0.1 to 0.1. Drawing y before
    // x would put the two sequences out of step.
    const float rx = draws.Range(-0.1f, 0.1f);
    const float ry = draws.Range(-0.2f, 0.2f);
    const glm::vec2 jittered = p + glm::vec2(rx, ry);
    // Without jitter (-1.8, -0.8) turns to (0.8, -1.8), doubles to (1.6, -3.6) and lands on (11.6,
    // 16.4).
    expected.push_back(glm::vec2(10, 20) + 2.0f * glm::vec2(-jittered.y, jittered.x));  // turned a quarter left
  }
  ExpectPoints(Generate(object), expected);
}

TEST_F(PositionGenerators, GridAskingForTooManyPointsIsCappedWithAnError) {
  engine::GameObject& object = Make("Huge");
  Grid(object, 10'000, 10'000);
  engine::LogCapture log;
  EXPECT_EQ(Generate(object).size(), static_cast<std::size_t>(kMaxGeneratedPoints));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GridPositionsGenerator on 'Huge'"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "xCount x yCount"));
}

TEST_F(PositionGenerators, RandomFillKeepsPointsApartInsideTheRectangleAndRepeatsForASeed) {
  const Rectangle rect(-5, -3, 10, 6);
  engine::GameObject& object = Make("Field");
  auto& fill = Fill(object, rect, 1000, 1.6f, 7);
  const std::vector<glm::vec2> first = Generate(object);
  ASSERT_GT(first.size(), 10u);
  // 1000 points are asked for, but a spacing of 1.6 leaves room for fewer than 40 in 10 x 6, so
  // the distance sets the number and 60 is a loose ceiling.
  ASSERT_LT(first.size(), 60u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_TRUE(first[i].x >= rect.xMin() && first[i].x <= rect.xMax() && first[i].y >= rect.yMin() &&
                first[i].y <= rect.yMax())
        << "point " << i;
    for (std::size_t j = i + 1; j < first.size(); ++j) ASSERT_GE(glm::length(first[i] - first[j]), 1.6f * (1 - 1e-6f));
  }
  // Exact equality holds because the seed restarts the sequence on each run.
  EXPECT_EQ(Generate(object), first);
  fill.seed = 8;
  EXPECT_NE(Generate(object), first);
}

TEST_F(PositionGenerators, RandomFillAppliesTheObjectsTransformToTheWorldRectangle) {
  const Rectangle rect(0, 0, 8, 8);
  engine::GameObject& atOrigin = Make("AtOrigin");
  Fill(atOrigin, rect, 200, 1.6f, 3);
  engine::GameObject& moved = MakeAt("Moved", {100, 50});
  Fill(moved, rect, 200, 1.6f, 3);
  std::vector<glm::vec2> expected = Generate(atOrigin);
  // The rectangle is not moved beforehand; the position is added to the points, so (3, 4) comes
  // out at (103, 54).
  for (glm::vec2& p : expected) p += glm::vec2(100, 50);
  ExpectPoints(Generate(moved), expected);
}

TEST_F(PositionGenerators, RandomFillUsesTheReferencedRectangle) {
  engine::GameObject& area = Make("Area");
  area.AddComponent<WorldRectangle>().rect = Rectangle(50, 50, 4, 4);
  engine::GameObject& object = Make("Field");
  // The object's own rectangle covers 0 to 4, so points within 50 to 54 prove that the reference
  // takes precedence.
  Fill(object, Rectangle(0, 0, 4, 4), 100, 1, 1);
  object.AddComponent<RectangleReference>().rectangleObject = &area;
  const std::vector<glm::vec2> points = Generate(object);
  ASSERT_FALSE(points.empty());
  for (const glm::vec2 p : points) EXPECT_TRUE(p.x >= 50 && p.x <= 54 && p.y >= 50 && p.y <= 54);
}

TEST_F(PositionGenerators, RandomFillRefusalsNameTheObjectAndField) {
  struct Case {
    float distance;
    Rectangle rect;
    const char* says;
  };
  // NaN has its own row because it compares false with any number, so a check for distance <= 0
  // would miss it. 0.001 is positive and finite, yet refused as too small for a 1000 x 1000 area.
  const Case cases[] = {
      {0, {0, 0, 4, 4}, "Distance 0"},
      {-1, {0, 0, 4, 4}, "Distance -1"},
      {std::numeric_limits<float>::quiet_NaN(), {0, 0, 4, 4}, "Distance nan"},
      {0.001f, {0, 0, 1000, 1000}, "Distance 0.001 is too small"},
      {1, {0, 0, std::numeric_limits<float>::infinity(), 4}, "not finite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    engine::GameObject& object = Make("Field");
    Fill(object, c.rect, 100, c.distance, 1);
    try {
      Generate(object);
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("FillRandomPositionsGenerator on 'Field'"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  engine::GameObject& bare = Make("Bare");
  bare.AddComponent<FillRandomPositionsGenerator>();
  EXPECT_THROW(Generate(bare), std::runtime_error) << "no WorldRectangle";
}

TEST_F(PositionGenerators, RandomFillCountIsCappedWithAnError) {
  engine::GameObject& object = Make("Field");
  // Too large a Count is reduced, not refused. Distance 1 leaves room for few points in a 2 x 2
  // rectangle whatever the count.
  Fill(object, Rectangle(0, 0, 2, 2), 100'000'000, 1, 1);
  engine::LogCapture log;
  EXPECT_FALSE(Generate(object).empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Count 100000000 is more than 100000"));
}

TEST_F(PositionGenerators, ChildrenGiveTheirWorldPositionsInChildOrder) {
  engine::GameObject& object = MakeAt("Parent", {1, 1});
  object.AddComponent<TransformPositionsGenerator>();
  object.transform().SetLocalScale({2, 2, 1});
  // Local (2, 0) doubled and moved by (1, 1) is (5, 1), and (0, 3) becomes (1, 7). The grandchild
  // adds no point.
  ChildAt(object, "A", {0, 0}).transform().SetLocalPosition({2, 0, 0});
  engine::GameObject& b = ChildAt(object, "B", {0, 0});
  b.transform().SetLocalPosition({0, 3, 0});
  ChildAt(b, "Grandchild", {9, 9});
  ExpectPoints(Generate(object), {{5, 1}, {1, 7}});
}

TEST_F(PositionGenerators, GeneratorsAppendInOrderGridRandomChildren) {
  engine::GameObject& object = Make("All");
  Grid(object, 1, 1);
  Fill(object, Rectangle(20, 20, 1, 1), 10, 5, 1);  // one point: the distance spans the rectangle
  object.AddComponent<TransformPositionsGenerator>();
  ChildAt(object, "Child", {-7, -7});
  std::vector<glm::vec2> positions = {{99, 99}};
  Position2DGeneratorUtils::Generate(object, &positions);
  ASSERT_EQ(positions.size(), 4u);
  EXPECT_EQ(positions[0], glm::vec2(99, 99)) << "the list is not cleared";
  EXPECT_NEAR(positions[1].x, -0.8f, 1e-6f);
  EXPECT_TRUE(positions[2].x >= 20 && positions[2].x <= 21);
  EXPECT_EQ(positions[3], glm::vec2(-7, -7));
  Position2DGeneratorUtils::Generate(object, &positions);
  EXPECT_EQ(positions.size(), 7u) << "a second run appends again";
  Position2DGeneratorUtils::Generate(object, nullptr);  // no list: nothing to do
}

}  // namespace
}  // namespace kestrune
