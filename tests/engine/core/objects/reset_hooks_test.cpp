/*
 * Runs reset hooks and checks their order, the replacing of a hook by name, and the handling of
 * one that throws. The test hooks append words to one shared list, which each test compares with
 * what it expects after a full run. The registry outlives the tests, so the fixture empties the
 * list and overwrites its own names between them.
 */
#include "engine/core/objects/reset_hooks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace kestrune::engine {
namespace {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Hooks stay registered for the rest of the program, so each test's hooks end as no-ops.
class ResetHooksTest : public ::testing::Test {
 protected:
  void SetUp() override { Calls().clear(); }
  void TearDown() override {
    // A test that adds a hook under a new name must list it here, or its lambda stays active in
    // later tests.
    for (const char* name : {"test.hooks.Low", "test.hooks.High", "test.hooks.Mid", "test.hooks.Throws"})
      ResetHooks::Add(name, ResetLevel::App, nullptr);
    Calls().clear();
  }
  static std::vector<std::string> RunAndTakeOurs() {
    Calls().clear();
    ResetHooks::RunAll();
    return Calls();
  }
};

TEST_F(ResetHooksTest, RunHighestLevelFirstAndInTheOrderAddedWithinALevel) {
  // Low is added first but expected last, so the level has to decide; High and Mid share a level
  // and must keep the order they were added in.
  ResetHooks::Add("test.hooks.Low", ResetLevel::EnginePhysics, [] { Calls().push_back("low"); });
  ResetHooks::Add("test.hooks.High", ResetLevel::Mechanics, [] { Calls().push_back("high"); });
  ResetHooks::Add("test.hooks.Mid", ResetLevel::Mechanics, [] { Calls().push_back("mid"); });
  EXPECT_EQ(RunAndTakeOurs(), (std::vector<std::string>{"high", "mid", "low"}));

  std::vector<std::string> listed;
  // The registry may hold hooks from elsewhere in the program, so just the names with the test
  // prefix are compared.
  for (const ResetHooks::Hook& hook : ResetHooks::hooks())
    if (hook.name.starts_with("test.hooks.")) listed.push_back(hook.name);
  EXPECT_EQ(listed, (std::vector<std::string>{"test.hooks.High", "test.hooks.Mid", "test.hooks.Low"}));
}

TEST_F(ResetHooksTest, AddingANameAgainReplacesItInItsPlace) {
  // Registration functions run once per test, so the same hooks are added again and again.
  ResetHooks::Add("test.hooks.High", ResetLevel::Characters, [] { Calls().push_back("first"); });
  ResetHooks::Add("test.hooks.Mid", ResetLevel::Characters, [] { Calls().push_back("other"); });
  // Taken once both names exist, so an unchanged size below means the second Add made no new
  // entry.
  const std::size_t count = ResetHooks::hooks().size();
  ResetHooks::Add("test.hooks.High", ResetLevel::Characters, [] { Calls().push_back("second"); });
  EXPECT_EQ(ResetHooks::hooks().size(), count);
  EXPECT_EQ(RunAndTakeOurs(), (std::vector<std::string>{"second", "other"}));
}

TEST_F(ResetHooksTest, AThrowingHookIsLoggedByNameAndTheOthersStillRun) {
  ResetHooks::Add("test.hooks.Throws", ResetLevel::App, [] { throw std::runtime_error("broken"); });
  ResetHooks::Add("test.hooks.Low", ResetLevel::Framework, [] { Calls().push_back("low"); });
  // Has to exist before the run to catch the error logged during it.
  LogCapture log;
  EXPECT_EQ(RunAndTakeOurs(), (std::vector<std::string>{"low"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "test.hooks.Throws: broken"));
}

}  // namespace
}  // namespace kestrune::engine
