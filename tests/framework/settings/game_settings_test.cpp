/*
 * Checks how settings travel between game objects and the preference store. A setting is an object
 * with a GameSettingsItem, which holds the key and the read request, and a value component for a
 * bool, an int or a string. The first frame reads the store; a later Set changes the value at once
 * and the next frame writes it. Since the store is global, the fixture opens it on a file in a
 * temporary folder before the systems start, and tests compare value, store, file and log.
 */
#include "framework/settings/game_settings.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <cstdlib>
#include <fstream>

#include "engine/core/scenes/scene.h"
#include "engine/loop/application.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/preference_store.h"
#include "framework/settings/game_settings_item.h"
#include "framework/settings/game_settings_item_bool.h"
#include "framework/settings/game_settings_item_int.h"
#include "framework/settings/game_settings_item_string.h"
#include "framework/settings/game_settings_read_on_application_focus_change.h"
#include "framework/settings/object_active_state_from_setting.h"
#include "tests/support/systems_fixture.h"
#include "tests/support/temp_folder.h"

// POSIX leaves this declaration to the program. The child process gets its environment through it.
extern char** environ;

namespace kestrune {
namespace {

using engine::LogLevel;

class GameSettingsTest : public testing::SystemsFixture {
 protected:
  void SetUp() override {
    SystemsFixture::SetUp();
    // The same path that DefaultFile gives when XDG_CONFIG_HOME is the temporary folder; the test
    // with a second process checks this.
    file = folder.path() / "kestrune" / "preferences.json";
    engine::Preferences::Open(file);
    StartSystems();
  }
  void TearDown() override {
    SystemsFixture::TearDown();
    engine::Preferences::Open({});  // in memory again; the folder goes with the test
  }

  // The default's type comes from the value component V, so one helper serves all three kinds of
  // setting. The key also names the object. Nothing is read here; that happens in the next frame.
  template <class V>
  engine::GameObject& MakeSetting(const std::string& key, decltype(V::defaultValue) defaultValue) {
    engine::GameObject& object = Make(key);
    object.AddComponent<GameSettingsItem>().prefsName = key;
    object.AddComponent<V>().defaultValue = defaultValue;
    return object;
  }
  engine::PreferenceStore& store() { return engine::Preferences::store(); }

  testing::TempFolder folder;
  std::filesystem::path file;
};

TEST_F(GameSettingsTest, SettingsReadTheStoreInTheirFirstFrame) {
  store().SetInt("bool_two", 2);
  store().SetInt("progress", 7);
  store().SetString("language", "Deutsch");
  // Taken after the sets above, so any later rise would come from the settings themselves.
  const int writes = store().saveCount();
  engine::GameObject& two = MakeSetting<GameSettingsItemBool>("bool_two", true);
  engine::GameObject& missing = MakeSetting<GameSettingsItemBool>("bool_missing", true);
  engine::GameObject& progress = MakeSetting<GameSettingsItemInt>("progress", 0);
  engine::GameObject& language = MakeSetting<GameSettingsItemString>("language", "English");
  engine::GameObject& noLanguage = MakeSetting<GameSettingsItemString>("language_missing", "English");
  engine::LogCapture log;
  RunFrames(1);
  // The key exists, so the default of true is not used, and the stored 2 is not 1.
  EXPECT_FALSE(GameSettingsUtils::GetBool(&two)) << "only 1 reads as true";
  EXPECT_TRUE(GameSettingsUtils::GetBool(&missing));
  EXPECT_EQ(GameSettingsUtils::GetInt(&progress), 7);
  EXPECT_EQ(GameSettingsUtils::GetString(&language), "Deutsch");
  EXPECT_EQ(GameSettingsUtils::GetString(&noLanguage), "English");
  EXPECT_FALSE(progress.GetComponent<GameSettingsItem>()->requiresRead);
  EXPECT_EQ(store().saveCount(), writes) << "defaults are not written back";
  EXPECT_FALSE(store().HasKey("bool_missing"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "– [ GameSettings ] Read settings: bool_two False"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[ GameSettings ] Read settings: progress 7"));
}

TEST_F(GameSettingsTest, TwoSetsInOneFrameAreWrittenOnceWithTheLastValue) {
  engine::GameObject& progress = MakeSetting<GameSettingsItemInt>("progress", 0);
  engine::GameObject& exhibition = MakeSetting<GameSettingsItemBool>("exhibition", false);
  // Lets the first read pass, so that the next frame has only the sets to deal with.
  RunFrames(1);
  const int writes = store().saveCount();
  GameSettingsUtils::SetInt(&progress, 3);
  GameSettingsUtils::SetInt(&progress, 5);
  GameSettingsUtils::SetBool(&exhibition, true);
  engine::LogCapture log;
  RunFrames(1);
  // Three sets on two settings make two writes; the 3 is replaced by 5 before the frame and is
  // never stored.
  EXPECT_EQ(store().saveCount(), writes + 2);
  // The order is part of the check: the bool is saved before the int, although it was set last.
  EXPECT_THAT(log.Texts(LogLevel::Info),
              ::testing::ElementsAre(::testing::EndsWith("Saved settings: exhibition True"),
                                     ::testing::EndsWith("Saved settings: progress 5")));
  // A new store on the same file shows that the values reached the disk and not just memory. The
  // bool is kept as the number 1.
  EXPECT_EQ(engine::PreferenceStore(file).GetInt("progress", 0), 5);
  EXPECT_EQ(engine::PreferenceStore(file).GetInt("exhibition", 0), 1);
  RunFrames(1);
  EXPECT_EQ(store().saveCount(), writes + 2) << "the request was cleared";
}

// The store warns when its file can't be written; the setting then says nothing of saving.
TEST_F(GameSettingsTest, FailedWriteIsNotLoggedAsSaved) {
  // A plain file stands where a folder is needed, so the folder can't be created and the write
  // fails.
  std::ofstream(folder.path() / "blocker") << "a file where the preference folder should be";
  engine::Preferences::Open(folder.path() / "blocker" / "preferences.json");
  engine::GameObject& progress = MakeSetting<GameSettingsItemInt>("progress", 0);
  RunFrames(1);
  GameSettingsUtils::SetInt(&progress, 5);
  engine::LogCapture log;
  RunFrames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not create the preference folder"));
  EXPECT_EQ(log.Count(LogLevel::Info), 0);
  // The value in the game stays at 5 although it could not be stored.
  EXPECT_EQ(GameSettingsUtils::GetInt(&progress), 5);
}

TEST_F(GameSettingsTest, InTheDevelopmentModeNothingIsLogged) {
  engine::Device::info().isEditor = true;
  engine::GameObject& progress = MakeSetting<GameSettingsItemInt>("progress", 0);
  engine::LogCapture log;
  RunFrames(1);
  GameSettingsUtils::SetInt(&progress, 2);
  RunFrames(1);
  EXPECT_EQ(log.lines().size(), 0u);
  // Only the log is silent in the editor; the value is still written.
  EXPECT_EQ(store().GetInt("progress", 0), 2);
}

TEST_F(GameSettingsTest, FocusRegainAndResumeReadTheStoreAgain) {
  struct Case {
    bool focus;  // else pause
    bool value;
    bool rereads;
  };
  // Gaining focus and ending a pause read the store again; losing focus and starting a pause do
  // not.
  for (Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, false, true},
                 Case{false, true, false}}) {
    engine::GameObject& progress = MakeSetting<GameSettingsItemInt>("progress", 0);
    progress.AddComponent<GameSettingsReadOnApplicationFocusChange>();
    engine::GameObject& plain = MakeSetting<GameSettingsItemInt>("plain", 0);
    RunFrames(1);
    const int plainBefore = GameSettingsUtils::GetInt(&plain);
    // Another process changes the file while the game is away.
    engine::PreferenceStore other(file);
    // One more than the file holds, so a reread shows as a change. In the first row the file goes
    // from 0 to 1 and the setting follows; in the second it goes to 2 and the setting stays at 1,
    // which is stored - 1.
    const int stored = other.GetInt("progress", 0) + 1;
    other.SetInt("progress", stored);
    other.SetInt("plain", stored);
    if (c.focus)
      engine::Application::SetFocus(c.value);
    else
      engine::Application::SetPaused(c.value);
    // The event alone is not enough: the value is compared after the frame that follows it.
    RunFrames(1);
    EXPECT_EQ(GameSettingsUtils::GetInt(&progress), c.rereads ? stored : stored - 1) << c.focus << c.value;
    EXPECT_EQ(GameSettingsUtils::GetInt(&plain), plainBefore) << "only settings with the focus component";
    // The next row makes settings with the same keys, so these must go first.
    engine::DestroyImmediate(progress);
    engine::DestroyImmediate(plain);
  }
}

TEST_F(GameSettingsTest, MissingComponentsFail) {
  engine::GameObject& bare = Make("Bare");
  // An object without the value component and a null object fail with different exceptions.
  EXPECT_THROW(GameSettingsUtils::GetBool(&bare), std::runtime_error);
  EXPECT_THROW(GameSettingsUtils::GetInt(nullptr), engine::MissingReferenceError);
  bare.AddComponent<GameSettingsItemInt>();
  EXPECT_THROW(GameSettingsUtils::SetInt(&bare, 1), std::runtime_error) << "a set needs a GameSettingsItem";
  bare.AddComponent<GameSettingsReadOnApplicationFocusChange>();
  engine::LogCapture log;
  // Here the failure is expected as a logged error, not as an exception out of SetFocus.
  engine::Application::SetFocus(true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "has no GameSettingsItem"));
}

TEST_F(GameSettingsTest, ObjectActiveStateFollowsTheSettingAndWinsNextFrame) {
  engine::GameObject& exhibition = MakeSetting<GameSettingsItemBool>("exhibition", false);
  engine::GameObject& target = Make("Banner");
  auto& follower = Make("Follower").AddComponent<ObjectActiveStateFromSetting>();
  follower.targetObject = &target;
  follower.settingObject = &exhibition;
  RunFrames(1);
  EXPECT_FALSE(target.activeSelf());
  // Set by hand against the setting. The follower applies the setting again in the next frame, so
  // this change lasts only until then.
  target.SetActive(true);
  RunFrames(1);
  EXPECT_FALSE(target.activeSelf());
  GameSettingsUtils::SetBool(&exhibition, true);
  RunFrames(1);
  EXPECT_TRUE(target.activeSelf());
}

// The second process of SettingsSurviveASecondProcessRun. It is registered only in that process
// (KESTRUNE_SETTINGS_CHILD set), so elsewhere it is not listed as a test that did not run.
class ChildProcessStoresProgress : public GameSettingsTest {
 public:
  // Overridden by hand because TEST_F would register the test in every process.
  void TestBody() override {
    // The fixture has opened a file in this process's own temporary folder. This switches to the
    // one under XDG_CONFIG_HOME, which the parent process set and will read.
    engine::Preferences::Open(engine::PreferenceStore::DefaultFile());
    engine::GameObject& progress = MakeSetting<GameSettingsItemInt>("progress", 0);
    RunFrames(1);
    GameSettingsUtils::SetInt(&progress, 42);
    // The set only asks for a save; this second frame writes the 42.
    RunFrames(1);
  }
};
// Runs while statics are initialised, before main, so the test is known when GoogleTest applies
// its filter. Without the variable, the && stops before registering. The factory's return type
// tells GoogleTest which fixture class the test belongs to.
[[maybe_unused]] const bool childRegistered =
    std::getenv("KESTRUNE_SETTINGS_CHILD") &&
    ::testing::RegisterTest("GameSettingsChildProcess", "StoresProgress", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> GameSettingsTest* { return new ChildProcessStoresProgress; });

TEST_F(GameSettingsTest, SettingsSurviveASecondProcessRun) {
  // Both variables must be set before the spawn, as the child gets the environment as it is at
  // that moment.
  testing::ScopedEnv config("XDG_CONFIG_HOME", folder.path().c_str());
  testing::ScopedEnv child("KESTRUNE_SETTINGS_CHILD", "1");
  // On Linux this link leads to the running program, so the child is this same test binary.
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=GameSettingsChildProcess.StoresProgress";
  // The argument array needs writable strings, hence the two std::string variables, and a null
  // pointer ends it.
  char* argv[] = {self.data(), filter.data(), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  // Sends the child's standard output (descriptor 1) to /dev/null, so its test report does not mix
  // with this one. Its error output stays visible.
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self.c_str(), &quiet, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&quiet);
  ASSERT_EQ(spawned, 0);
  int status = 0;
  // The file may be read only after the child has ended. A failed test there gives a non-zero exit
  // code, which fails this test too.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // Opens the child's file afresh. The default is 0, so 42 can only come from what the child
  // stored.
  engine::Preferences::Open(engine::PreferenceStore::DefaultFile());
  EXPECT_EQ(engine::Preferences::store().file(), folder.path() / "kestrune" / "preferences.json");
  engine::GameObject& progress = MakeSetting<GameSettingsItemInt>("progress", 0);
  RunFrames(1);
  EXPECT_EQ(GameSettingsUtils::GetInt(&progress), 42);
}

}  // namespace
}  // namespace kestrune
