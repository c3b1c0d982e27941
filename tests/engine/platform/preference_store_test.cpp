#include "engine/platform/preference_store.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/platform/log.h"
#include "tests/support/temp_folder.h"

namespace kestrune::engine {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempFolder;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(PreferenceStore, ValuesReachANewStoreOnTheSameFile) {
  TempFolder folder;
  const fs::path file = folder.path() / "kestrune" / "preferences.json";
  {
    PreferenceStore store(file);
    store.SetInt("settings_progress", 12);
    store.SetString("settings_language", "Français");
    store.SetInt("settings_exhibition", 1);
  }
  PreferenceStore again(file);
  EXPECT_EQ(again.GetInt("settings_progress", 0), 12);
  EXPECT_EQ(again.GetString("settings_language", "English"), "Français");
  EXPECT_EQ(again.GetInt("missing", -4), -4);
  // A value of the other kind reads as missing.
  EXPECT_EQ(again.GetInt("settings_language", 3), 3);
  EXPECT_EQ(again.GetString("settings_progress", "none"), "none");
  // Only the file itself is left: the temporary file was renamed over it.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(file.parent_path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(PreferenceStore, UnchangedValuesCostNoWrite) {
  TempFolder folder;
  PreferenceStore store(folder.path() / "p.json");
  store.SetInt("a", 1);
  store.SetInt("a", 1);
  store.SetString("b", "x");
  store.SetString("b", "x");
  EXPECT_EQ(store.saveCount(), 2);
  store.SetInt("a", 2);
  EXPECT_EQ(store.saveCount(), 3);
}

TEST(PreferenceStore, DeleteAllEmptiesTheFileToo) {
  TempFolder folder;
  const fs::path file = folder.path() / "p.json";
  PreferenceStore store(file);
  store.SetInt("a", 1);
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(PreferenceStore(file).HasKey("a"));
}

TEST(PreferenceStore, IntegersOutsideTheIntRangeReadAsMissing) {
  TempFolder folder;
  const fs::path file = folder.path() / "p.json";
  WriteFile(file, R"({"big": 4294967296, "small": -4294967296, "fine": -7})");
  PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("big", 5), 5);
  EXPECT_EQ(store.GetInt("small", 5), 5);
  EXPECT_EQ(store.GetInt("fine", 5), -7);
}

TEST(PreferenceStore, CorruptFileIsMovedAsideAndDefaultsAreUsed) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    const char* reason;
  } cases[] = {
      {"{\"progress\": 3", "not valid JSON"},
      {"[1, 2]", "not a JSON object"},
      {"\x01\x02", "not valid JSON"},
      // The parser would stop at the NUL and take the first part for the whole file.
      {"{\"progress\": 3}\0{\"progress\": 8}"s, "holds a NUL byte at byte 15"},
      // Refused before parsing: a big file of '[' once took seconds and gigabytes.
      {std::string(PreferenceStore::kMaxFileBytes + 1, '['), "more than the 1048576 a preference file may have"},
      {"{\"progress\": 3, \"deep\": " + std::string(PreferenceStore::kMaxDepth, '[') +
           std::string(PreferenceStore::kMaxDepth, ']') + "}",
       "nests deeper than 16 levels"},
      {"{\"progress\": 1e400}", "number overflow"},
  };
  for (const auto& [bad, reason] : cases) {
    TempFolder folder;
    const fs::path file = folder.path() / "p.json";
    WriteFile(file, bad);
    LogCapture log;
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("progress", 0), 0) << bad.substr(0, 100);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is unreadable")) << bad.substr(0, 100);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, reason)) << reason;
    EXPECT_FALSE(fs::exists(file));
    // The bad file is kept beside, for a person to look at.
    int aside = 0;
    for (const auto& e : fs::directory_iterator(folder.path()))
      if (e.path().filename().string().starts_with("p.json.unreadable-")) aside += ReadFile(e.path()) == bad;
    EXPECT_EQ(aside, 1) << bad.substr(0, 100);
    // The next change writes a sound file again.
    store.SetInt("progress", 4);
    EXPECT_EQ(PreferenceStore(file).GetInt("progress", 0), 4);
  }
}

// Something that is no regular file where the file should be is neither read nor moved aside:
// the store starts with defaults at once (a FIFO used to block the start for ever).
TEST(PreferenceStore, NonRegularFileGivesDefaultsWithoutBlocking) {
  const struct {
    const char* kind;
    void (*make)(const fs::path&);
  } cases[] = {
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const fs::path file = folder.path() / "p.json";
    c.make(file);
    LogCapture log;
    alarm(20);  // a blocked open ends the test program instead of hanging it
    PreferenceStore store(file);
    alarm(0);
    EXPECT_EQ(store.GetInt("progress", 3), 3) << c.kind;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not a regular file; using defaults")) << c.kind;
    EXPECT_TRUE(fs::exists(fs::symlink_status(file))) << c.kind;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << c.kind;
    // Nor is it replaced by a write.
    store.SetInt("progress", 4);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not save preferences")) << c.kind;
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(file))) << c.kind;
  }
}

// A file the permissions keep from being read may hold sound values (the child's progress): it
// is neither moved aside nor written over. Root reads any file, so a root test drops to "nobody"
// in a child process; the folder is open to all, so a rename over the file would succeed.
int ReadUnreadable(const fs::path& file) {
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 77;
  LogCapture log;
  PreferenceStore store(file);
  if (store.GetInt("progress", -1) != -1) return 1;
  if (!log.Contains(LogLevel::Warning, "can't be read (Permission denied); left in place, using defaults"))
    return 2;
  if (store.SetInt("progress", 5) || store.SetInt("progress", 5)) return 3;  // not saved
  if (store.GetInt("progress", -1) != 5) return 4;  // the game plays on with the value
  return log.Count(LogLevel::Warning) == 1 ? 0 : 5;
}

TEST(PreferenceStore, FileThePermissionsKeepFromBeingReadIsLeftAsItIs) {
  TempFolder folder;
  const fs::path file = folder.path() / "p.json";
  WriteFile(file, R"({"progress": 3})");
  fs::permissions(folder.path(), fs::perms::all);
  fs::permissions(file, fs::perms::none);
  const pid_t child = fork();
  if (child == 0) _exit(ReadUnreadable(file));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "running as root, and can't become another user here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the check that failed, counted from 1";
  std::error_code error;
  fs::permissions(file, fs::perms::owner_read, error);
  EXPECT_EQ(PreferenceStore(file).GetInt("progress", -1), 3);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// A file near the limit is written without indentation, so it stays readable.
TEST(PreferenceStore, FileNearTheLimitIsWrittenCompactly) {
  TempFolder folder;
  const fs::path file = folder.path() / "p.json";
  // 200,000 numbers two levels deep: about 400 kB as written here, over 1 MiB once indented.
  std::string numbers = "[[1";
  for (int i = 1; i < 200000; ++i) numbers += ",1";
  WriteFile(file, "{\"list\": " + numbers + "]]}");
  PreferenceStore store(file);
  ASSERT_TRUE(store.HasKey("list"));
  LogCapture log;
  store.SetInt("progress", 5);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  PreferenceStore next(file);
  EXPECT_EQ(next.GetInt("progress", 0), 5);
  EXPECT_TRUE(next.HasKey("list"));
}

// A change that would make a file the next start moves aside (losing every setting) is refused:
// the file and the values in memory stay as saved last.
TEST(PreferenceStore, ChangeTheNextStartWouldRefuseIsNotStored) {
  const std::string half(PreferenceStore::kMaxFileBytes / 2, 'x');
  const struct {
    const char* what;
    std::string value;
    const char* reason;
  } cases[] = {
      {"too large", half, "more than the 1048576 a preference file may have"},
      // Under the limit as text, but over it once written: each control character takes six bytes.
      {"too large once escaped", std::string(PreferenceStore::kMaxFileBytes / 5, '\x01'),
       "a preference file may have"},
      {"not UTF-8", "\xff\xfe", "not UTF-8"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const fs::path file = folder.path() / "p.json";
    PreferenceStore store(file);
    store.SetInt("progress", 7);
    store.SetString("name", half);
    const std::string saved = ReadFile(file);
    LogCapture log;
    store.SetString("more", c.value);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Preference \"more\" not stored")) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << c.what;
    EXPECT_FALSE(store.HasKey("more")) << c.what;
    EXPECT_EQ(ReadFile(file), saved) << c.what;
    // Later changes still reach the file, and the next start reads every one of them.
    store.SetInt("progress", 8);
    PreferenceStore next(file);
    EXPECT_EQ(next.GetInt("progress", 0), 8) << c.what;
    EXPECT_EQ(next.GetString("name", ""), half) << c.what;
  }
}

// A writer killed between creating its temporary file and renaming it leaves the file behind;
// the next start removes those of dead writers only.
TEST(PreferenceStore, TemporaryFilesOfDeadWritersAreRemovedAtStart) {
  TempFolder folder;
  const fs::path file = folder.path() / "p.json";
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  ASSERT_GT(dead, 0);
  ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
  const struct {
    std::string name;
    bool kept;
  } cases[] = {
      {fmt::format("p.json.tmp-{}", dead), false},
      {fmt::format("p.json.tmp-{}", getpid()), true},   // this process may be writing it
      {fmt::format("p.json.tmp-{}", getppid()), true},  // a live writer
      {"p.json.tmp-notapid", true},
      {fmt::format("other.json.tmp-{}", dead), true},
  };
  for (const auto& c : cases) WriteFile(folder.path() / c.name, "{");
  PreferenceStore store(file);
  for (const auto& c : cases) EXPECT_EQ(fs::exists(folder.path() / c.name), c.kept) << c.name;
}

TEST(PreferenceStore, ReloadSeesWhatAnotherWriterStored) {
  TempFolder folder;
  const fs::path file = folder.path() / "p.json";
  PreferenceStore mine(file);
  mine.SetInt("progress", 1);
  PreferenceStore(file).SetInt("progress", 9);
  EXPECT_EQ(mine.GetInt("progress", 0), 1);
  mine.Reload();
  EXPECT_EQ(mine.GetInt("progress", 0), 9);
}

TEST(PreferenceStore, DefaultFileFollowsTheConfigFolder) {
  {
    ScopedEnv config("XDG_CONFIG_HOME", "/tmp/cfg");
    ScopedEnv home("HOME", "/home/kid");
    EXPECT_EQ(PreferenceStore::DefaultFile(), fs::path("/tmp/cfg/kestrune/preferences.json"));
  }
  {
    // A relative config folder is not valid and is ignored.
    ScopedEnv config("XDG_CONFIG_HOME", "relative/cfg");
    ScopedEnv home("HOME", "/home/kid");
    EXPECT_EQ(PreferenceStore::DefaultFile(), fs::path("/home/kid/.config/kestrune/preferences.json"));
  }
  {
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_TRUE(PreferenceStore::DefaultFile().empty());
  }
}

}  // namespace
}  // namespace kestrune::engine
