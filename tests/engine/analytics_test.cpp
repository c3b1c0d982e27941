/*
 * Checks that analytics events reach a JSON-lines file only after ResumeInitialization, and that
 * resuming twice writes a single start line.
 */
#include "engine/platform/analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kestrune::engine {
namespace {

namespace fs = std::filesystem;

TEST(Analytics, AppendsJsonLinesOnlyOnceStarted) {
  // The process id keeps test programs running at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("kestrune_analytics_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  Analytics::Reset();
  Analytics::SetFilePath(dir / "events.jsonl");
  // Recorded nowhere, since nothing has been started yet: the file ends up with two lines, start
  // and levelStart.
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
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kestrune::engine
