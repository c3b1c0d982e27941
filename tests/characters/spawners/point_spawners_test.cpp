#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "characters/spawners/point_spawners.h"
#include "characters/spawners/spawner_run.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "tests/characters/spawners/spawners_fixture.h"

namespace kestrune {
namespace {

using engine::GameObject;

class PointSpawners : public testing::SpawnersFixture {};

// A bare spawner makes one character on its first frame and then carries a spent SpawnCount;
// the point is its Position2D when it has one, else its world position.
TEST_F(PointSpawners, AtPositionMakesOneWithoutACountThenNone) {
  GameObject& plain = MakeSpawner("Plain", {3, -1});
  plain.AddComponent<SpawnCharacterAtPosition>();
  GameObject& marked = MakeSpawner("Marked", {3, -1});
  marked.AddComponent<Position2D>().position = {-2, 1.5f};
  marked.AddComponent<SpawnCharacterAtPosition>();
  RunFrames(3);
  testing::ExpectPoints(ChildPoints(plain), {{3, -1}}, "plain");
  testing::ExpectPoints(ChildPoints(marked), {{-2, 1.5f}}, "marked");
  ASSERT_NE(plain.GetComponent<SpawnCount>(), nullptr);
  EXPECT_EQ(plain.GetComponent<SpawnCount>()->count, 0);

  // A count set later makes that many at once; a negative one makes none and is spent too.
  plain.GetComponent<SpawnCount>()->count = 2;
  marked.GetComponent<SpawnCount>()->count = -1;
  RunFrames(1);
  EXPECT_EQ(GroupOf(plain).childCount(), 3);
  EXPECT_EQ(GroupOf(marked).childCount(), 1);
  EXPECT_EQ(marked.GetComponent<SpawnCount>()->count, 0);
}

// u then v are drawn per character; without a WorldRectangle every character is at (0, 0).
TEST_F(PointSpawners, InRectangleDrawsUThenVPerCharacter) {
  GameObject& area = Make("Area");
  area.AddComponent<WorldRectangle>().rect = Rectangle(2, 3, 4, 2);
  GameObject& referring = MakeSpawner("Referring", {50, 50});
  referring.AddComponent<RectangleReference>().rectangleObject = &area;
  referring.AddComponent<SpawnCharacterInRectangle>();
  auto& count = referring.AddComponent<SpawnCount>();
  GameObject& bare = MakeSpawner("Bare", {50, 50});
  bare.AddComponent<SpawnCharacterInRectangle>();
  bare.AddComponent<SpawnCount>().count = 2;

  engine::Random::InitState(7);
  std::vector<glm::vec2> expected;
  for (int i = 0; i < 3; ++i) {
    const float u = engine::Random::value();
    const float v = engine::Random::value();
    expected.emplace_back(2 + u * 4, 3 + v * 2);
  }
  engine::Random::InitState(7);
  count.count = 3;
  RunFrames(1);
  EXPECT_EQ(count.count, 0);
  testing::ExpectPoints(ChildPoints(referring), expected, "referring");
  EXPECT_EQ(bare.GetComponent<SpawnCount>()->count, 0);
  testing::ExpectPoints(ChildPoints(bare), {{0, 0}, {0, 0}}, "bare");
}

// A count far past what one update may make is capped before any point is collected, with one
// error naming the spawner; a count that is not positive makes nothing and says nothing.
TEST_F(PointSpawners, CapsHugeCountsAndReportsOnce) {
  GameObject& spawner = Make("Spawner");
  struct Row {
    int count, made;
  };
  constexpr int kCap = SpawnerRun::kMaxSpawnsPerUpdate;
  const std::vector<Row> rows = {{-1, 0},
                                 {0, 0},
                                 {5, 5},
                                 {kCap, kCap},
                                 {kCap + 1, kCap},
                                 {1'000'000'000, kCap},
                                 {std::numeric_limits<int>::max(), kCap}};
  SpawnerReport report;
  engine::LogCapture log;
  for (const Row& row : rows)
    EXPECT_EQ(SpawnerRun::Capped(row.count, report, "Test.Sys", spawner), row.made) << row.count;
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Spawner' was asked for 1001 characters"))
      << log.Texts(engine::LogLevel::Error)[0];
}

TEST_F(PointSpawners, AHugeCountMakesTheCapAndIsSpent) {
  GameObject& spawner = MakeSpawner("Flood");
  spawner.AddComponent<SpawnCharacterAtPosition>();
  spawner.AddComponent<SpawnCount>().count = std::numeric_limits<int>::max();
  engine::LogCapture log;
  RunFrames(1);
  EXPECT_EQ(GroupOf(spawner).childCount(), SpawnerRun::kMaxSpawnsPerUpdate);
  EXPECT_EQ(spawner.GetComponent<SpawnCount>()->count, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "SpawnCharacterAtPosition.Sys: spawner 'Flood' was asked for 2147483647"));
}

}  // namespace
}  // namespace kestrune
