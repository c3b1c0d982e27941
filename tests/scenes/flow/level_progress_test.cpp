#include "scenes/flow/level_progress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/analytics.h"
#include "engine/platform/log.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/widgets/image.h"
#include "framework/settings/game_settings.h"
#include "scenes/flow/unlock_to_image_color.h"
#include "scenes/flow/unlocked_state.h"
#include "scenes/values/entry_point_address.h"
#include "scenes/values/game_scene_group.h"
#include "scenes/values/game_scene_manager.h"
#include "tests/scenes/flow/flow_fixture.h"

namespace kestrune {
namespace {

using engine::LogLevel;
using nlohmann::json;

// base0 and base1 of the flow game, then one level scene with levels 0..3: level 0 has the
// scenes L0 and L0b, levels 1..3 one scene each (L1, L2, L3); L3 carries a ProgressOffset of 1.
// Every scene carries a LevelProgress. The analytics write to a file of the test's own.
class LevelProgressTest : public testing::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    folder = std::filesystem::temp_directory_path() /
             ("kestrune_level_progress_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    engine::Analytics::Reset();
    engine::Analytics::SetFilePath(folder / "analytics.jsonl");
    engine::Analytics::ResumeInitialization();
  }
  void TearDown() override {
    engine::Analytics::Reset();
    std::filesystem::remove_all(folder);
    FlowFixture::TearDown();
  }

  void Start(int storedProgress) {
    engine::SceneManager::SetBuildList(
        {"scenes/flow/base0.json", "scenes/flow/base1.json", "scenes/flow/progress_levels.json"});
    engine::Preferences::store().SetInt("progress", storedProgress);
    Boot();
    RunFrames(1);  // the settings read the store
  }
  static int progress() { return LevelProgressUtils::GetProgress(); }
  static GameScene* current() {
    GameSceneGroup* group = First<GameSceneManager>().rootScene();
    return group ? group->currentScene.get() : nullptr;
  }
  static std::string currentName() { return current() ? current()->gameObject().name() : "none"; }

  // A level list item of that level number in the bootstrap scene.
  static UnlockedState& Item(int level) {
    engine::GameObject& o = engine::GameObject::Create("Item" + std::to_string(level), engine::SceneManager::GetSceneAt(0));
    o.AddComponent<EntryPointAddressComponent>().address = {level, 2};
    return o.AddComponent<UnlockedState>();
  }

  // The level events read back from the file, and the seconds played of each end event.
  struct Events {
    std::vector<std::string> lines;  // "level_start 2": the event and its integer parameter
    std::vector<float> secondsPlayed;
  };
  Events ReadEvents() const {
    Events events;
    std::ifstream in(folder / "analytics.jsonl");
    for (std::string text; std::getline(in, text);) {
      const json line = json::parse(text);
      const std::string name = line.at("event");
      if (name.rfind("level_", 0) != 0) continue;
      const json& parameters = line.at("parameters");
      const char* number = name == "level_up" ? "new_level_index" : "level_index";
      events.lines.push_back(name + " " + std::to_string(parameters.at(number).get<int>()));
      const bool ends = name == "level_complete" || name == "level_quit";
      EXPECT_EQ(parameters.size(), ends ? 2u : 1u) << text;
      if (ends) events.secondsPlayed.push_back(parameters.at("seconds_played").get<float>());
    }
    return events;
  }

  std::filesystem::path folder;
};

// Entering a level at or below the progress leaves it alone; each scene entry reports a start
// and each scene change within the level a completion with the level's number.
TEST_F(LevelProgressTest, ScenesOfAReachedLevelReportStartsAndCompletionsWithoutALevelUp) {
  Start(0);
  Load();
  RunFrames(1);
  ASSERT_EQ(current(), &On<GameScene>("L0"));
  RunFrames(30);
  On<GameScene>("L0").requestCut = true;
  RunFrames(1);
  ASSERT_EQ(current(), &On<GameScene>("L0b"));
  EXPECT_EQ(progress(), 0);
  const Events events = ReadEvents();
  EXPECT_EQ(events.lines, (std::vector<std::string>{"level_start 0", "level_complete 0", "level_start 0"}));
  ASSERT_EQ(events.secondsPlayed.size(), 1u);
  EXPECT_NEAR(events.secondsPlayed[0], 31.0f / 60.0f, 1.5f / 60.0f) << "game time from entering L0 to leaving it";
}

// Progress 2, the level list starts level 3 in the middle of level 2: level 2 is quit, the
// progress rises to 3 + the offset, the items up to it unlock in the frame of the entry, and the
// analytics report the level's own number.
TEST_F(LevelProgressTest, ALevelAboveTheProgressRaisesItAndUnlocksItsItemsInTheSameFrame) {
  Start(2);
  std::vector<UnlockedState*> items;
  for (int level = -1; level <= 5; ++level) items.push_back(&Item(level));
  Load();
  RunFrames(1);
  ASSERT_EQ(current(), &On<GameScene>("L2")) << "the stored progress picks the start level";
  EXPECT_EQ(progress(), 2);
  for (int level = -1; level <= 5; ++level) EXPECT_EQ(items[level + 1]->isUnlocked, level <= 2) << level;

  RunFrames(12);
  LoadingState& loading = First<LoadingState>();
  loading.entryPointAddress = {3, 2};
  loading.loadRequested = true;
  for (int frame = 0; frame < 300 && currentName() != "L3"; ++frame) RunFrames(1);
  ASSERT_EQ(currentName(), "L3");
  EXPECT_EQ(progress(), 4);
  for (int level = -1; level <= 5; ++level) EXPECT_EQ(items[level + 1]->isUnlocked, level <= 4) << level;
  EXPECT_EQ(engine::Preferences::store().GetInt("progress", -1), 4) << "stored at the end of the frame";

  On<GameScene>("L3").requestCut = true;  // the last scene of the level is finished
  RunFrames(1);
  const Events events = ReadEvents();
  EXPECT_EQ(events.lines, (std::vector<std::string>{"level_start 2", "level_quit 2", "level_up 4", "level_start 3",
                                                    "level_complete 3"}));
  ASSERT_EQ(events.secondsPlayed.size(), 2u);
  EXPECT_GE(events.secondsPlayed[0], 12.0f / 60.0f);
  EXPECT_GE(events.secondsPlayed[1], 0.0f);
  EXPECT_LT(events.secondsPlayed[1], 2.5f / 60.0f) << "L3 was left one frame after it was entered";
}

// No level reached (-1): every item of level 0 or more is locked and tinted locked, and the tint
// follows the progress every frame.
TEST_F(LevelProgressTest, ItemsFollowTheProgressAndTintTheirGraphic) {
  Start(-1);
  const engine::Color unlocked{0, 1, 0, 1}, locked{0.5f, 0.5f, 0.5f, 0.5f};
  std::vector<engine::Image*> images;
  std::vector<UnlockedState*> items;
  for (int level = 0; level <= 2; ++level) {
    items.push_back(&Item(level));
    auto& tint = items.back()->gameObject().AddComponent<UnlockToImageColor>();
    engine::GameObject& picture = engine::GameObject::Create("Picture", engine::SceneManager::GetSceneAt(0));
    images.push_back(&picture.AddComponent<engine::Image>());
    tint.targetGraphic = images.back();
    tint.unlockedColor = unlocked;
    tint.lockedColor = locked;
  }
  const struct {
    int progress;
    int highestUnlocked;
  } cases[] = {{-1, -1}, {1, 1}, {0, 0}, {7, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    LevelProgressUtils::SetProgress(c.progress);
    RunFrames(1);
    for (int level = 0; level <= 2; ++level) {
      EXPECT_EQ(items[level]->isUnlocked, level <= c.highestUnlocked) << level;
      EXPECT_EQ(images[level]->color, level <= c.highestUnlocked ? unlocked : locked) << level;
    }
  }
}

// The stored progress is a level number; one outside the listed levels is clamped to them with
// a warning: below the first it starts the first, beyond the last the last (whose offset of 1
// makes 4 the progress of a child who has played it).
TEST_F(LevelProgressTest, TheStoredProgressStartsALevelOfTheList) {
  const struct {
    int stored;
    const char* starts;
    bool warns;
    int progressAfter;
  } cases[] = {{-1, "L0", true, 0}, {0, "L0", false, 0}, {3, "L3", false, 4}, {4, "L3", true, 4},
               {-7, "L0", true, 0}, {std::numeric_limits<int>::max(), "L3", true, std::numeric_limits<int>::max()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Start(c.stored);
    engine::LogCapture log;
    Load();
    RunFrames(1);
    EXPECT_EQ(current(), &On<GameScene>(c.starts));
    EXPECT_EQ(log.Contains(LogLevel::Warning, "is outside the level list"), c.warns);
    EXPECT_EQ(progress(), c.progressAfter) << "entering a level only raises it";
  }
}

TEST_F(LevelProgressTest, AnItemTintWithoutGraphicIsAnErrorNamingTheItem) {
  Start(-1);
  Item(0).gameObject().AddComponent<UnlockToImageColor>();
  engine::LogCapture log;
  RunFrames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "UnlockToImageColor on 'Item0' has no targetGraphic"));
}

}  // namespace
}  // namespace kestrune
