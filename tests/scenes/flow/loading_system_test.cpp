/*
 * Runs whole loads over small build lists and checks the scenes, levels, messages and progress bar
 * they leave behind. Start puts the build list and the stored progress in place before it boots
 * base0.json; Load then sets loadRequested and runs frames until the loading state is NotLoading
 * again. LoadingState carries the requested address in and the outcome out, StartupState keeps the
 * start level chosen by the first load, and EntryPointManager holds the levels found by the scan.
 * Three parameterised suites build on the same fixture, for refused level files, stored progress
 * outside the list and the choice of the start level.
 */
#include "scenes/flow/loading_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "animation_sound/sound/audio_system_manager.h"
#include "engine/loop/application.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/preference_store.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/settings/game_settings.h"
#include "framework/system/systems_pool.h"
#include "input/handles/input_manager.h"
#include "scenes/flow/entry_point_manager.h"
#include "scenes/values/game_scene_group.h"
#include "scenes/values/game_scene_manager.h"
#include "tests/scenes/flow/flow_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

using engine::LogLevel;
using ::testing::Contains;
using ::testing::HasSubstr;

class LoadingSystemTest : public testing::FlowFixture {
 protected:
  // The build list and the progress have to be set before Boot, because the settings read the
  // store in the first frame. Boot replaces the open scenes, so a test may call Start again in a
  // loop.
  void Start(int storedProgress, const std::vector<std::string>& buildList = testing::kFlowBuildList) {
    engine::SceneManager::SetBuildList(buildList);
    engine::Preferences::store().SetInt("progress", storedProgress);
    Boot();
    RunFrames(1);  // the settings read the store
  }
  static LoadingState& loading() { return First<LoadingState>(); }
  static float progress() { return First<LoadingProgress>().progress; }
  // Input and audio go off and on together: off during a load, and on again after it even if the
  // load failed.
  static void ExpectInputAndAudio(bool on) {
    EXPECT_EQ(First<InputManager>().enableInput, on);
    EXPECT_EQ(First<AudioSystemManager>().isAudioEnabled, on);
  }
  // The loader's own lines, without the time of day before them.
  static std::vector<std::string> LoaderLines(const engine::LogCapture& log) {
    std::vector<std::string> lines;
    // The tag "[ Loading ] " is 12 characters long, so a text ending in "[ Loading ] wait one"
    // yields "wait one". Info messages without the tag are dropped.
    for (const std::string& text : log.Texts(LogLevel::Info))
      if (const auto at = text.find("[ Loading ] "); at != std::string::npos) lines.push_back(text.substr(at + 12));
    return lines;
  }
};

TEST_F(LoadingSystemTest, TheFirstLoadScansTheLevelsLoadsTheStoredOneAndSetsUpEachScene) {
  Start(0);
  engine::LogCapture log;
  LoadingState& state = loading();
  // The request is made by hand instead of with Load, because the bar and the input have to be
  // looked at after every frame.
  state.loadRequested = true;
  std::vector<float> bar;
  bool inputOffWhileLoading = true;
  // Before the first frame the state is still NotLoading, so frame 0 has to be let in explicitly;
  // the limit of 300 keeps a load that hangs from blocking the test.
  for (int frame = 0; frame < 300 && (frame == 0 || state.state == LoadingState::State::Loading); ++frame) {
    RunFrames(1);
    bar.push_back(progress());
    // Input and audio are only compared once the start-up has finished; before that the test makes
    // no demand on them.
    if (state.state == LoadingState::State::Loading && First<StartupState>().state == StartupState::State::Finished)
      inputOffWhileLoading &= !First<InputManager>().enableInput && !First<AudioSystemManager>().isAudioEnabled;
    if (frame == 3) {  // a second request while loading fails and the running load goes on
      // Starting LoadSequence directly passes by loadRequested, so it is the sequence's own check
      // that has to turn the second load away.
      engine::SequenceRunner::Start(LoadingSystem::LoadSequence(state, First<LoadingProgress>(), &First<SceneList>()),
                                    &state, "second");
      EXPECT_TRUE(log.Contains(LogLevel::Error, "already loading, can't load again"));
    }
  }
  // The loop also ends after 300 frames, so this tells a finished load from one that ran out of
  // frames.
  ASSERT_EQ(state.state, LoadingState::State::NotLoading);
  EXPECT_TRUE(inputOffWhileLoading);
  ExpectInputAndAudio(true);

  const std::vector<std::string> lines = LoaderLines(log);
  // The comparison is exact, so an extra or missing loader line fails, including one from the
  // refused second load. The localId counts on across files: C is the first level of build index 3
  // and still has 2.
  const std::vector<std::string> expected = {
      "Level List:\naddress: localId: 0, sceneId: 2, name: A\naddress: localId: 1, sceneId: 2, name: B\n"
      "address: localId: 2, sceneId: 3, name: C\naddress: localId: 3, sceneId: 3, name: D\n",
      "load entry point 'scenes/flow/level2.json'", "wait one", "4 game scenes found.", "Ignore scenes until id 0",
      "Entry point 'A' found. Scene object:'A'"};
  EXPECT_EQ(lines, expected);

  // The bar's values in order: 0; the base scene while it is built (a load reports 0.9 until it
  // is done), within 0..0.125; the level scan's two steps within 0.125..0.25; the level load
  // within 0.25..0.35; before each of the four set-ups lerp(p0, 1, i / 4); never 1.
  std::vector<float> values;
  // Frames that leave the bar where it was are folded into one value, so the check doesn't depend
  // on how many frames a step takes.
  for (float v : bar)
    if (values.empty() || v != values.back()) values.push_back(v);
  // p0 is 0.34, the level load at its reported 0.9. The remaining 0.66 is split over four scenes,
  // which gives 0.34, 0.505, 0.67 and 0.835.
  const float p0 = 0.25f + 0.1f * 0.9f;
  const std::vector<float> expectedBar = {0, 0.125f * 0.9f, 0.25f * 0.75f, 0.25f, p0, p0 + (1 - p0) / 4,
                                          p0 + (1 - p0) / 2, p0 + (1 - p0) * 3 / 4};
  ASSERT_EQ(values.size(), expectedBar.size()) << ::testing::PrintToString(values);
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], expectedBar[i], 1e-6f) << i;

  // The load leaves even the start scene inactive; the group activates A only in the next frame.
  for (const char* name : {"A", "A2", "B", "B2"}) {
    EXPECT_EQ(On<GameScene>(name).setupState(), SceneSetupState::SetupFinished) << name;
    EXPECT_FALSE(On<GameScene>(name).gameObject().activeSelf()) << name;
  }
  EXPECT_TRUE(state.anySceneIsLoaded);
  EXPECT_EQ(state.lastLoadedSceneId, 2);
  // The address is used up by the load, so it doesn't stay behind as a request for the same level.
  EXPECT_EQ(state.entryPointAddress, EntryPointAddress::NoAddress);
  GameSceneGroup& group = *First<GameSceneManager>().rootScene();
  // The group lives in the level's own scene, so unloading the level takes the group with it.
  EXPECT_EQ(&group.gameObject().scene(), engine::SceneManager::GetSceneByBuildIndex(2));
  EXPECT_EQ(group.gameObject().GetSiblingIndex(), 0);
  RunFrames(1);
  EXPECT_EQ(group.currentScene.get(), &On<GameScene>("A"));
  EXPECT_TRUE(On<GameScene>("A").gameObject().activeInHierarchy());
}

TEST_F(LoadingSystemTest, TheEndOfALevelLoadsTheNextEngineSceneAtItsFirstScene) {
  Start(1);
  Load();
  RunFrames(1);
  GameSceneGroup* group = First<GameSceneManager>().rootScene();
  ASSERT_TRUE(group);
  ASSERT_EQ(group->currentScene.get(), &On<GameScene>("B")) << "level 1 starts at its marker";
  // Level 1 begins at B, so of A, A2, B and B2 only the last two are left.
  EXPECT_EQ(group->scenes.size(), 2u) << "the scenes of level 0 before it are dropped";

  On<GameScene>("B").requestCut = true;
  RunFrames(1);
  On<GameScene>("B2").requestCut = true;
  RunFrames(1);
  // No listed level has this address, as C is localId 2 in scene 3. The load below therefore warns
  // and begins at the first scene of the file.
  EXPECT_EQ(loading().entryPointAddress, (EntryPointAddress{0, 3}));
  engine::LogCapture log;
  Load();
  EXPECT_THAT(LoaderLines(log), Contains("unload level2"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Entry point for 'localId: 0, sceneId: 3' not found"));
  EXPECT_EQ(engine::SceneManager::GetSceneByBuildIndex(2), nullptr);
  RunFrames(1);
  // The group is fetched anew because the earlier one belonged to level2, which is unloaded by
  // now.
  EXPECT_EQ(First<GameSceneManager>().rootScene()->currentScene.get(), &On<GameScene>("C"));
  EXPECT_EQ(loading().lastLoadedSceneId, 3);
}

TEST_F(LoadingSystemTest, ALevelFileThatCantBeReadEndsTheLoadInTheMenu) {
  // The broken file is at build index 3, behind a good level file, so the first load still works.
  Start(0, {"scenes/flow/base0.json", "scenes/flow/base1.json", "scenes/flow/level2.json", "scenes/flow/broken.json"});
  Load();
  EXPECT_TRUE(loading().anySceneIsLoaded) << "level 0 runs";

  // Capturing starts after the first load, so only messages of the second one can satisfy the
  // checks.
  engine::LogCapture log;
  // Levels are numbered from 0, so -1 matches none, and only the scene index says what to load.
  loading().entryPointAddress = {-1, 3};
  Load();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes/flow/broken.json"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "baseSceneCount"));
  EXPECT_EQ(loading().state, LoadingState::State::NotLoading);
  EXPECT_FALSE(loading().anySceneIsLoaded);
  ExpectInputAndAudio(true);
}

TEST_F(LoadingSystemTest, ASceneWhoseSetUpFailsIsLeftOutOfTheLevel) {
  Start(0, {"scenes/flow/base0.json", "scenes/flow/base1.json", "scenes/flow/failing_setup.json"});
  // The manager comes with base0.json, so it can be removed only after Start, and it has to be
  // gone before the load reaches the set-up of E.
  engine::DestroyImmediate(First<FrameTickManager>());  // the prewarm of E needs it
  engine::LogCapture log;
  Load();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Game scene 'E' (scenes/flow/failing_setup.json) could not be set up"));
  EXPECT_EQ(loading().state, LoadingState::State::NotLoading);
  ExpectInputAndAudio(true);
  EXPECT_FALSE(On<GameScene>("E").gameObject().activeSelf());
  RunFrames(1);
  GameSceneGroup& group = *First<GameSceneManager>().rootScene();
  // The failure costs only the scene itself: F stays in the group and becomes the first scene
  // played.
  EXPECT_EQ(group.scenes.size(), 1u);
  EXPECT_EQ(group.currentScene.get(), &On<GameScene>("F"));
}

TEST_F(LoadingSystemTest, ABaseSceneCountOutsideTheBuildListStopsTheLoadWithAnError) {
  // The build list has four entries, so 0 and 5 are the nearest counts outside 1..4.
  for (const int count : {0, 5}) {
    SCOPED_TRACE(count);
    // Booting again in each pass brings back a fresh SceneList and closes what the pass before had
    // open.
    Start(0);
    First<SceneList>().baseSceneCount = count;
    engine::LogCapture log;
    Load();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SceneList 'Managers' (scenes/flow/base0.json): baseSceneCount " +
                                                  std::to_string(count) + " is not within 1..4"));
    EXPECT_EQ(loading().state, LoadingState::State::NotLoading);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1) << "nothing is loaded or unloaded";
    ExpectInputAndAudio(true);
    EXPECT_EQ(engine::Application::exitStatus(), 1) << "the game can't go on";
    EXPECT_TRUE(engine::Application::quitRequested());
    // The quit request is global state; without the reset the second pass would find the one from
    // the first.
    engine::Application::ResetQuit();
  }
}

TEST_F(LoadingSystemTest, ABaseSceneThatCantLoadStopsTheGameWithOneMessage) {
  // The broken file now stands at build index 1, among the base scenes. A level that can't be read
  // only ends its load, but without a base scene the whole game stops.
  Start(0, {"scenes/flow/base0.json", "scenes/flow/broken.json", "scenes/flow/level2.json"});
  engine::LogCapture log;
  Load();
  const std::string message =
      "The game can't start: its base scene 1 'scenes/flow/broken.json' could not be loaded: scenes/flow/broken.json";
  EXPECT_TRUE(log.Contains(LogLevel::Error, message));
  EXPECT_EQ(log.Count(LogLevel::Error), 2) << "the engine's failed load, then the stop";
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(engine::Application::exitStatus(), 1);
  EXPECT_THAT(engine::Application::errorMessage(), HasSubstr(message));
  EXPECT_EQ(loading().state, LoadingState::State::NotLoading);
  EXPECT_EQ(engine::SceneManager::sceneCount(), 1) << "no level scene is scanned or loaded";
}

// A level scene that can't work as one is refused by the level scan, naming its file: its levels
// stay out of the list, the running game is untouched, and the loader never loads the file.
struct RefusedLevelCase {
  const char* file;
  // This is only the end of the message; the test puts the part with the file or the entry point
  // in front of it.
  const char* error;
  bool wholeFile;  // false: only its marker is refused
};

// GoogleTest finds this function through the type's namespace and prints the file name for a
// failing case instead of the struct's raw bytes.
void PrintTo(const RefusedLevelCase& c, std::ostream* os) { *os << c.file; }

class RefusedLevelTest : public LoadingSystemTest, public ::testing::WithParamInterface<RefusedLevelCase> {};

TEST_P(RefusedLevelTest, TheLevelScanRefusesALevelSceneThatCantWork) {
  const RefusedLevelCase& c = GetParam();
  const std::string file = std::string("scenes/flow/") + c.file;
  // The file under test gets build index 3, next to a level2.json that works, so the scan has two
  // good levels to keep.
  Start(0, {"scenes/flow/base0.json", "scenes/flow/base1.json", "scenes/flow/level2.json", file});
  // Some of the files hold a Game of their own, so the pool is remembered to show that scanning
  // them doesn't replace the running one.
  SystemsPool* running = SystemsPool::active;
  engine::LogCapture log;
  Load();
  const std::string expected = c.wholeFile ? "Level scene '" + file + "' (build index 3) is refused: " + c.error
                                           : "Entry point 'C' (" + file + "): " + c.error;
  EXPECT_TRUE(log.Contains(LogLevel::Error, expected)) << ::testing::PrintToString(log.Texts(LogLevel::Error));
  EXPECT_EQ(SystemsPool::active, running);
  std::vector<std::string> names;
  for (const EntryPoint& level : First<EntryPointManager>().entryPoints) names.push_back(level.name);
  // Only A and B of level2.json are listed; the tested file adds nothing, whether the whole file
  // or just its marker is refused.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
  RunFrames(1);
  EXPECT_EQ(First<GameSceneManager>().rootScene()->currentScene.get(), &On<GameScene>("A")) << "the game runs on";
  // When only the marker is refused, the file itself is not barred from loading, so the rest
  // doesn't apply.
  if (!c.wholeFile) return;
  // Without the clear, messages of the scan would still be in the capture when the direct request
  // is checked.
  log.Clear();
  // This asks for the file by build index, past the level list. The refusal has to be remembered
  // from the scan for the loader to turn it down.
  loading().entryPointAddress = {0, 3};
  Load();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The level scene '" + file +
                                                "' (build index 3) was refused by the level scan; it is not loaded"));
  EXPECT_EQ(engine::SceneManager::GetSceneByBuildIndex(3), nullptr);
  EXPECT_FALSE(loading().anySceneIsLoaded);
}

// The last case is the one where only the marker is refused: its address names scene 0, while
// build indices 0 and 1 are base scenes and levels begin at 2.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedLevelTest,
    ::testing::Values(
        RefusedLevelCase{"boot_copy.json", "it holds a Game (on 'Game'), and only the scene at build index 0", true},
        RefusedLevelCase{"level_with_game.json", "it holds a Game (on 'Starter')", true},
        RefusedLevelCase{"level_with_scene_list.json", "it holds a SceneList (on 'Scenes'), of which the base scenes hold the only one", true},
        RefusedLevelCase{"level_without_game_scene.json", "it holds no GameScene", true},
        RefusedLevelCase{"level_with_shared_index.json", "its roots 'C' and 'D' share siblingIndex 0", true},
        RefusedLevelCase{"level_at_build_index_0.json", "sceneId 0 is a base scene, and levels lie after the 2 base scenes", false}),
    [](const ::testing::TestParamInfo<RefusedLevelCase>& info) {
      // GoogleTest test names can't contain dots, so "level_with_game.json" becomes
      // "levelwithgamejson".
      std::string name = info.param.file;
      // std::isalnum is undefined for negative values, which a plain char can have, hence the
      // cast.
      std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
      return name;
    });

// A level scene open beside the base scenes at start-up is under test: its own levels are
// listed with the numbers they have, and it starts at its first scene.
TEST_F(LoadingSystemTest, ALevelSceneUnderTestListsItsOwnLevels) {
  Start(0);
  // Both scenes are open before the load is requested, so the loader meets a level that it did not
  // load itself.
  LoadAdditive("scenes/flow/base1.json");
  LoadAdditive("scenes/flow/level3.json");
  engine::LogCapture log;
  Load();
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
  // C and D keep the numbers 2 and 3 although levels 0 and 1 are not listed, and the stored
  // progress of 0 doesn't keep C from starting.
  EXPECT_EQ(EntryPointManagerUtils::GetLevelList(First<EntryPointManager>()),
            "Level List:\naddress: localId: 2, sceneId: 3, name: C\naddress: localId: 3, sceneId: 3, name: D\n");
  RunFrames(1);
  EXPECT_EQ(First<GameSceneManager>().rootScene()->currentScene.get(), &On<GameScene>("C"));
}

// A stored progress the level list can't start is brought into it with a warning: below the
// first level it becomes level 0 at once (so the menu shows the levels); a value that is no int
// reads as the default (here -1), which becomes level 0.
struct ProgressCase {
  const char* label;
  const char* stored;  // the preference file's value of "progress"
  int startLevel;
  int progressAfter;
  // The capture is searched for this text, so the start of a message is enough.
  const char* warning;
};

void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.label; }

class ProgressClampTest : public LoadingSystemTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressClampTest, ProgressOutsideTheLevelListIsClampedWithAWarning) {
  const ProgressCase& c = GetParam();
  testing::TempFolder folder;
  const std::filesystem::path file = folder.path() / "preferences.json";
  // The file is written as raw text because SetInt could store neither a string nor a number
  // beyond an int. For the same reason the test boots by itself instead of calling Start, which
  // would overwrite the value.
  std::ofstream(file) << "{\"progress\": " << c.stored << "}";
  engine::Preferences::Open(file);
  // Capturing begins before Boot, so a warning given when the settings first read the store is
  // caught as well.
  engine::LogCapture log;
  Boot();
  Load();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << ::testing::PrintToString(log.Texts(LogLevel::Warning));
  EXPECT_EQ(First<StartupState>().entryPointAddress.localId, c.startLevel);
  EXPECT_EQ(GameSettingsUtils::GetInt(First<GameSettings>().progress.get()), c.progressAfter);
  // The store is turned away from the file before the temporary folder's object goes out of scope.
  engine::Preferences::Open({});
}

// -5 is a valid int below the first level, so it is clamped. The quoted "1" is a JSON string, and
// 99999999999 is beyond the largest int, 2147483647; both read as -1 first and then become level
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressClampTest,
    ::testing::Values(
        ProgressCase{"minus5", "-5", 0, 0, "The stored progress -5 is outside the level list (levels 0 to 3): level 0 starts"},
        ProgressCase{"text", "\"1\"", 0, 0, "Stored setting 'progress' is no whole number within the int range: its default -1 is used"},
        ProgressCase{"beyondAnInt", "99999999999", 0, 0, "Stored setting 'progress' is no whole number"}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.label); });

// The start level of a first load, from the page address on the web player or from the
// stored progress; levels 0..3 are listed.
struct StartCase {
  const char* label;
  const char* query;  // null: not the web player
  int storedProgress;
  // The order is localId, then sceneId, so {2, 3} is level 2 in the scene with build index 3.
  EntryPointAddress expected;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.label; }

class StartLevelTest : public LoadingSystemTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartLevelTest, TheStartUpChoosesTheStartLevel) {
  const StartCase& c = GetParam();
  // The platform and the page address have to be in place before the start-up reads them, so they
  // are set ahead of Start.
  if (c.query) {
    engine::Device::info().platform = engine::RuntimePlatform::WebGLPlayer;
    engine::Device::info().absoluteURL = std::string("https://example.org/play") + c.query;
  }
  Start(c.storedProgress);
  engine::LogCapture log;
  Load();
  EXPECT_EQ(First<StartupState>().entryPointAddress, c.expected);
  // With no address chosen nothing is loaded, and the bar goes to a full 1, which it never reaches
  // in a load that plays a level.
  EXPECT_EQ(loading().anySceneIsLoaded, c.expected != EntryPointAddress::NoAddress);
  if (c.expected == EntryPointAddress::NoAddress) {
    EXPECT_EQ(progress(), 1.0f);
  }
  // Only these labels expect the message, so a new case with a value that can't be parsed needs
  // the same prefix to be checked for it.
  if (std::string(c.label).starts_with("unparsable")) {
    EXPECT_THAT(LoaderLines(log), Contains(HasSubstr("Couldn't parse scene id: ")));
  }
}

// Stored progress is clamped: 4 starts level 3, and -1 starts level 0. A number in the page
// address goes before the stored progress but is not clamped, so -5 and 7 start no level at all.
// Text that is no int falls back to the stored 1, as does an address without a scene. 4294967298
// is 2 to the power of 32 plus 2, so a parser that wrapped to 32 bits would start level 2 instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartLevelTest,
    ::testing::Values(StartCase{"progress3", nullptr, 3, {3, 3}}, StartCase{"progress4", nullptr, 4, {3, 3}},
                      StartCase{"progressMinus1", nullptr, -1, {0, 2}},
                      StartCase{"urlOutsideTheWeb", nullptr, 1, {1, 2}},
                      StartCase{"web2", "?scene=2", 0, {2, 3}}, StartCase{"webMinus5", "?scene=-5", 1, {-1, -1}},
                      StartCase{"webPastTheList", "?scene=7", 1, {-1, -1}},
                      StartCase{"unparsableWord", "?scene=abc", 1, {1, 2}},
                      StartCase{"unparsableTrailing", "?scene=2x", 1, {1, 2}},
                      StartCase{"unparsableHuge", "?scene=4294967298", 1, {1, 2}},
                      StartCase{"webWithoutScene", "?level=2", 1, {1, 2}}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace kestrune
