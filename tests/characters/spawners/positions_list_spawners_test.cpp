#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "characters/spawners/positions_list_spawners.h"
#include "engine/platform/log.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "tests/characters/spawners/spawners_fixture.h"

namespace kestrune {
namespace {

using engine::GameObject;
using Points = std::vector<glm::vec2>;

class PositionsListSpawners : public testing::SpawnersFixture {
 protected:
  static Position2DList& GiveList(GameObject& object, Points points) {
    auto& list = object.AddComponent<Position2DList>();
    list.positions = std::move(points);
    return list;
  }
};

// With a list every point is spawned and the list and count stay; without one the count's
// copies of the world position are made and the count is spent; with neither, one character.
// A list on another object is found through PositionsListReference.
TEST_F(PositionsListSpawners, SetupSpawnsTheListElseTheCountElseOne) {
  GameObject& listed = MakeSpawner("Listed", {9, 9});
  listed.AddComponent<SpawnCharactersFromPositions_Setup>();
  GameObject& holder = Make("Holder");
  GiveList(holder, {{1, 2}, {-3, 4}});
  listed.AddComponent<PositionsListReference>().positionsListObject = &holder;
  listed.AddComponent<SpawnCount>().count = 5;
  GameObject& counted = MakeSpawner("Counted", {2, -2});
  counted.AddComponent<SpawnCharactersFromPositions_Setup>();
  counted.AddComponent<SpawnCount>().count = 3;
  GameObject& single = MakeSpawner("Single", {-1, 1});
  single.AddComponent<SpawnCharactersFromPositions_Setup>();

  RunFrames(3);  // the frame itself spawns nothing
  EXPECT_EQ(GroupOf(listed).childCount() + GroupOf(counted).childCount() + GroupOf(single).childCount(), 0);
  RunGroup("SetupSceneSystems");
  testing::ExpectPoints(ChildPoints(listed), {{1, 2}, {-3, 4}}, "listed");
  EXPECT_EQ(holder.GetComponent<Position2DList>()->positions.size(), 2u);
  EXPECT_EQ(listed.GetComponent<SpawnCount>()->count, 5);
  testing::ExpectPoints(ChildPoints(counted), {{2, -2}, {2, -2}, {2, -2}}, "counted");
  EXPECT_EQ(counted.GetComponent<SpawnCount>()->count, 0);
  testing::ExpectPoints(ChildPoints(single), {{-1, 1}}, "single");
}

// Every entry spawns the whole list again. A spawner without a list is reported once, however
// often entered, and the spawners after it still spawn.
TEST_F(PositionsListSpawners, EnterSceneSpawnsTheListAtEveryEntry) {
  GameObject& broken = MakeSpawner("Broken");
  broken.AddComponent<SpawnCharactersFromPositions_EnterScene>();
  GameObject& spawner = MakeSpawner("Entering");
  spawner.AddComponent<SpawnCharactersFromPositions_EnterScene>();
  GiveList(spawner, {{1, 1}, {2, 1}});
  RunFrames(1);
  engine::LogCapture log;
  RunGroup("EnterSceneSystems");
  RunGroup("EnterSceneSystems");
  testing::ExpectPoints(ChildPoints(spawner), {{1, 1}, {2, 1}, {1, 1}, {2, 1}});
  EXPECT_EQ(spawner.GetComponent<Position2DList>()->positions.size(), 2u);
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "SpawnCharactersFromPositions_EnterScene.Sys: spawner 'Broken'"))
      << log.Texts(engine::LogLevel::Error)[0];
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Position2DList"));
}

// Points are taken from currPosId on, up to the count; the whole count is spent, also what no
// point was left for; an exhausted spawner leaves the count as it is.
TEST_F(PositionsListSpawners, FromPositionsAndSpawnCountTakesTheNextPoints) {
  GameObject& spawner = MakeSpawner("Counted");
  auto& own = spawner.AddComponent<SpawnCharactersFromPositionsAndSpawnCount>();
  GiveList(spawner, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
  auto& count = spawner.AddComponent<SpawnCount>();
  struct Row {
    int count;
    int children, currPosId, countAfter;
  };
  const std::vector<Row> rows = {{3, 3, 3, 0}, {3, 5, 5, 0}, {2, 5, 5, 2}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    count.count = rows[i].count;
    RunFrames(1);
    EXPECT_EQ(GroupOf(spawner).childCount(), rows[i].children) << "frame " << i;
    EXPECT_EQ(own.currPosId, rows[i].currPosId) << "frame " << i;
    EXPECT_EQ(count.count, rows[i].countAfter) << "frame " << i;
  }
  testing::ExpectPoints(ChildPoints(spawner), {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
}

// A point is spawned in the first frame the rectangle holds it (xMax and yMax are outside) and
// leaves the list, the others keeping their order; a moved rectangle picks up the rest.
TEST_F(PositionsListSpawners, FromPositionsInRectSpawnsPointsAsTheyEnter) {
  GameObject& area = Make("Area");
  auto& rectangle = area.AddComponent<WorldRectangle>();
  rectangle.rect = Rectangle(0, 0, 2, 2);
  GameObject& spawner = MakeSpawner("Trigger");
  spawner.AddComponent<SpawnCharactersFromPositionsInRect>().rectObject = &area;
  auto& list = GiveList(spawner, {{2, 1}, {1, 1}, {5, 1}, {0, 0}, {1, 2}, {6, 1}});
  RunFrames(2);
  testing::ExpectPoints(ChildPoints(spawner), {{1, 1}, {0, 0}}, "first rectangle");
  testing::ExpectPoints(list.positions, {{2, 1}, {5, 1}, {1, 2}, {6, 1}}, "left after the first");
  rectangle.rect = Rectangle(1.5f, 0.5f, 4, 2);
  RunFrames(1);
  testing::ExpectPoints(list.positions, {{1, 2}, {6, 1}}, "left after the move");
  EXPECT_EQ(GroupOf(spawner).childCount(), 4);
}

// The x of list point currPosId (wrapping) on the wrap rectangle's top edge, the index running
// on; near the int limit and below 0 the index still picks list points in turn.
TEST_F(PositionsListSpawners, FromWrappedPositionsRepeatsThePatternOnTheTopEdge) {
  GameObject& wrap = Make("Wrap");
  wrap.AddComponent<WorldRectangle>().rect = Rectangle(-5, -2, 10, 6);  // top edge y = 4
  struct Row {
    int currPosId, count;
    std::vector<float> xs;
    int currPosIdAfter;
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  const std::vector<Row> rows = {{0, 3, {1, 4, 1}, 3}, {kMax - 1, 3, {1, 4, 1}, 3}, {-3, 2, {4, 1}, -1}};
  for (const Row& row : rows) {
    GameObject& spawner = MakeSpawner("Wrapped");
    auto& own = spawner.AddComponent<SpawnCharactersFromWrappedPositions>();
    own.wrapBoundsObject = &wrap;
    own.currPosId = row.currPosId;
    GiveList(spawner, {{1, 7}, {4, -7}});
    auto& count = spawner.AddComponent<SpawnCount>();
    count.count = row.count;
    RunFrames(1);
    Points expected;
    for (const float x : row.xs) expected.emplace_back(x, 4);
    testing::ExpectPoints(ChildPoints(spawner), expected, "from " + std::to_string(row.currPosId));
    EXPECT_EQ(own.currPosId, row.currPosIdAfter) << row.currPosId;
    EXPECT_EQ(count.count, 0);
    spawner.SetActive(false);
  }
}

// With no points there is nothing to take the x from: nothing is made, the count waits and one
// warning says why.
TEST_F(PositionsListSpawners, FromWrappedPositionsWithAnEmptyListKeepsTheCount) {
  GameObject& wrap = Make("Wrap");
  wrap.AddComponent<WorldRectangle>();
  GameObject& spawner = MakeSpawner("Patternless");
  spawner.AddComponent<SpawnCharactersFromWrappedPositions>().wrapBoundsObject = &wrap;
  auto& list = GiveList(spawner, {});
  auto& count = spawner.AddComponent<SpawnCount>();
  count.count = 2;
  engine::LogCapture log;
  RunFrames(3);
  EXPECT_EQ(GroupOf(spawner).childCount(), 0);
  EXPECT_EQ(count.count, 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Patternless'"));
  list.positions = {{3, 0}};
  RunFrames(1);
  testing::ExpectPoints(ChildPoints(spawner), {{3, 0}, {3, 0}});
}

}  // namespace
}  // namespace kestrune
