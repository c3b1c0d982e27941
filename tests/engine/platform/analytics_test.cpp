#include "engine/platform/analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace kestrune::engine {
namespace {

namespace fs = std::filesystem;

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

}  // namespace
}  // namespace kestrune::engine
