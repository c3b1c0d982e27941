#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "characters/slots/fall_slot_refill_spawner.h"
#include "characters/spawners/count_keepers.h"
#include "characters/spawners/point_spawners.h"
#include "engine/core/objects/component_registration.h"
#include "engine/platform/log.h"
#include "geometry/components/positions/position_2d.h"
#include "tests/characters/spawners/spawners_fixture.h"

namespace kestrune {
namespace {

using engine::GameObject;
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

class CountKeepers : public testing::SpawnersFixture {
 protected:
  // A spawner (no spawner system) whose group holds `children` plain children.
  GameObject& SpawnerWithChildren(int children, int count) {
    GameObject& spawner = MakeSpawner("Spawner");
    for (int i = 0; i < children; ++i) GameObject::Create("Child", GroupOf(spawner));
    spawner.AddComponent<SpawnCount>().count = count;
    return spawner;
  }
  static int CountOf(const GameObject& spawner) { return spawner.GetComponent<SpawnCount>()->count; }
};

// count = max(0, target - waiting points - children), worked out without wrapping; nothing
// without a SpawnCount.
TEST_F(CountKeepers, KeepGroupCountCountsWaitingPointsAsCharacters) {
  struct Row {
    int target, points, children, count;
  };
  const std::vector<Row> rows = {
      {10, 3, 4, 3}, {2, 0, 4, 0}, {kMax, 0, 0, kMax}, {kMin, 1, 1, 0}, {5, 5, 0, 0}};
  for (const Row& row : rows) {
    GameObject& spawner = SpawnerWithChildren(row.children, -7);
    spawner.AddComponent<Position2DList>().positions.assign(static_cast<std::size_t>(row.points), {0, 0});
    auto& keeper = spawner.AddComponent<KeepGroupCount>();
    keeper.groupObject = &GroupOf(spawner);
    keeper.targetCount = row.target;
    RunFrames(1);
    EXPECT_EQ(CountOf(spawner), row.count) << "target " << row.target;
    spawner.SetActive(false);
  }
  GameObject& uncounted = MakeSpawner("Uncounted");
  uncounted.AddComponent<KeepGroupCount>().groupObject = &GroupOf(uncounted);
  engine::LogCapture log;
  RunFrames(1);
  EXPECT_EQ(uncounted.GetComponent<SpawnCount>(), nullptr);
  EXPECT_EQ(log.lines().size(), 0u);
}

// count = c - max(g + c - max, 0): lowered so the group ends at maxCount, negative when it holds
// more already; a count near the int limit does not wrap.
TEST_F(CountKeepers, MaxGroupCountLowersTheCountToTheRoomLeft) {
  struct Row {
    int maxCount, children, count, result;
  };
  const std::vector<Row> rows = {
      {1, 3, 0, -2}, {5, 2, 2, 2}, {5, 2, 4, 3}, {10, 3, kMax, 7}, {3, 0, kMin, kMin}};
  for (const Row& row : rows) {
    GameObject& spawner = SpawnerWithChildren(row.children, row.count);
    auto& keeper = Make("Keeper").AddComponent<MaxGroupCount>();
    keeper.spawnerObject = &spawner;
    keeper.maxCount = row.maxCount;
    RunFrames(1);
    EXPECT_EQ(CountOf(spawner), row.result) << "max " << row.maxCount << ", count " << row.count;
    keeper.gameObject().SetActive(false);
  }
}

TEST_F(CountKeepers, SetSpawnCountWhenGroupIsEmptyAsksForOne) {
  struct Row {
    int children, count, result;
  };
  const std::vector<Row> rows = {{0, -2, 1}, {0, 0, 1}, {0, 3, 3}, {1, 0, 0}, {1, -2, -2}};
  for (const Row& row : rows) {
    GameObject& spawner = SpawnerWithChildren(row.children, row.count);
    auto& keeper = Make("Keeper").AddComponent<SetSpawnCountWhenGroupIsEmpty>();
    keeper.spawnerObject = &spawner;
    RunFrames(1);
    EXPECT_EQ(CountOf(spawner), row.result) << row.children << " children, count " << row.count;
    keeper.gameObject().SetActive(false);
  }
}

// The keepers run before the spawners: the count set is made in the same frame, and the group
// is then held where it is.
TEST_F(CountKeepers, ACountSetIsSpawnedInTheSameFrame) {
  GameObject& spawner = MakeSpawner("Held");
  spawner.AddComponent<SpawnCount>();
  spawner.AddComponent<SpawnCharacterAtPosition>();
  auto& keeper = spawner.AddComponent<KeepGroupCount>();
  keeper.groupObject = &GroupOf(spawner);
  keeper.targetCount = 3;
  RunFrames(1);
  EXPECT_EQ(GroupOf(spawner).childCount(), 3);
  RunFrames(3);
  EXPECT_EQ(GroupOf(spawner).childCount(), 3);
  EXPECT_EQ(CountOf(spawner), 0);
}

// A refill spawner reads a negative count as no limit, so a maximum aimed at one is refused with
// one error naming both, and its count is left alone. Keepers whose references are broken are
// each reported once, and the keepers after them still run.
TEST_F(CountKeepers, BrokenKeepersAreReportedOnceAndTheOthersRun) {
  GameObject& refiller = SpawnerWithChildren(0, -1);
  refiller.AddComponent<FallSlotRefillSpawner>().SetEnabled(false);  // only its presence matters here
  auto& capped = Make("Capper").AddComponent<MaxGroupCount>();
  capped.spawnerObject = &refiller;
  auto& aimless = Make("Aimless").AddComponent<SetSpawnCountWhenGroupIsEmpty>();
  auto& countless = Make("Countless").AddComponent<MaxGroupCount>();
  countless.spawnerObject = &MakeSpawner("NoCount");
  GameObject& fine = SpawnerWithChildren(0, 0);
  Make("Fine").AddComponent<SetSpawnCountWhenGroupIsEmpty>().spawnerObject = &fine;
  (void)aimless;

  engine::LogCapture log;
  RunFrames(3);
  EXPECT_EQ(CountOf(fine), 1);
  EXPECT_EQ(CountOf(refiller), -1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "MaxGroupCount on 'Capper' is aimed at 'Spawner', a FallSlotRefillSpawner"))
      << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SetSpawnCountWhenGroupIsEmpty.Sys: spawner 'Aimless'"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MaxGroupCount.Sys: spawner 'Countless'"));
  int mine = 0;
  for (const std::string& text : log.Texts(engine::LogLevel::Error))
    if (text.find("'Capper'") != std::string::npos || text.find("'Aimless'") != std::string::npos ||
        text.find("'Countless'") != std::string::npos)
      ++mine;
  EXPECT_EQ(mine, 3) << "each keeper once in three frames";
}

}  // namespace
}  // namespace kestrune
