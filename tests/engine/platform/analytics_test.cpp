#include "engine/platform/analytics.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/file_size_signal.h"
#include "engine/platform/log.h"
#include "tests/support/temp_folder.h"

namespace kestrune::engine {
namespace {

namespace fs = std::filesystem;

std::vector<nlohmann::json> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// The exit status of body run in a child process, or 128 + the signal that ended it.
int InChild(int (*body)(const fs::path&), const fs::path& file) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body(file));
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Analytics, AppendsJsonLinesOnlyOnceStarted) {
  kestrune::testing::TempFolder folder;
  const fs::path& dir = folder.path();
  Analytics::Reset();
  Analytics::SetFilePath(dir / "events.jsonl");
  Analytics::CustomEvent("early");
  Analytics::SetLimitUserTracking(true);
  Analytics::ResumeInitialization();
  Analytics::ResumeInitialization();
  Analytics::CustomEvent("levelStart", {{"level", 3}});

  std::ifstream in(dir / "events.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (nlohmann::json{{"event", "start"}, {"limitUserTracking", true}}));
  EXPECT_EQ(lines[1]["parameters"]["level"], 3);
  EXPECT_EQ(Analytics::recorded(), lines);
  Analytics::Reset();
}

// Opening a FIFO for writing used to wait for a reader, holding the start up for ever.
TEST(Analytics, FifoInTheFilesPlaceIsWarnedAboutWithoutBlocking) {
  kestrune::testing::TempFolder folder;
  const fs::path file = folder.path() / "events.jsonl";
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  Analytics::Reset();
  Analytics::SetFilePath(file);
  LogCapture log;
  alarm(20);  // a blocked open ends the test program instead of hanging it
  Analytics::ResumeInitialization();
  Analytics::CustomEvent("level_start");
  alarm(0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a regular file but a FIFO"));
  EXPECT_EQ(Analytics::recorded().size(), 2u);
  EXPECT_TRUE(fs::is_fifo(file));
  Analytics::Reset();
}

// Under a file-size limit of 4 KiB, as on a full disk: the game is not ended by the limit's
// signal, the failure is warned about once, and the file holds the first events whole.
int FillPastTheLimit(const fs::path& file) {
  const rlimit limit{4096, 4096};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
  FileSizeSignal::Ignore();
  Analytics::Reset();
  Analytics::SetFilePath(file);
  LogCapture log;
  Analytics::ResumeInitialization();
  for (int i = 0; i < 100; ++i)
    Analytics::CustomEvent("level_start", {{"level_index", i}, {"pad", std::string(60, 'x')}});
  if (log.Count(LogLevel::Warning) != 1) return 1;
  return log.Contains(LogLevel::Warning, "the disk is full (File too large)") ? 0 : 2;
}

TEST(Analytics, FullDiskIsWarnedAboutOnceAndLeavesWholeLines) {
  kestrune::testing::TempFolder folder;
  const fs::path file = folder.path() / "events.jsonl";
  ASSERT_EQ(InChild(FillPastTheLimit, file), 0) << "1: not one warning, 2: not the full disk's";
  const std::vector<nlohmann::json> lines = Lines(file);  // every line parses
  ASSERT_GT(lines.size(), 10u);
  EXPECT_LE(fs::file_size(file), 4096u);
  for (std::size_t i = 1; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].at("parameters").at("level_index"), i - 1);
}

TEST(Analytics, FileKeepsItsNewestEventsWithinItsSize) {
  kestrune::testing::TempFolder folder;
  const fs::path file = folder.path() / "events.jsonl";
  Analytics::Reset();
  Analytics::SetFilePath(file);
  Analytics::ResumeInitialization();
  // About 10 kB a line: a hundred fill the file.
  const int events = 300;
  for (int i = 0; i < events; ++i)
    Analytics::CustomEvent("level_start", {{"level_index", i}, {"pad", std::string(10000, 'x')}});
  EXPECT_LE(fs::file_size(file), Analytics::kMaxFileBytes);
  const std::vector<nlohmann::json> lines = Lines(file);
  ASSERT_GE(lines.size(), 40u);
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].at("parameters").at("level_index"), events - lines.size() + i);
  EXPECT_EQ(Analytics::recorded().size(), events + 1u);
  Analytics::Reset();
}

}  // namespace
}  // namespace kestrune::engine
