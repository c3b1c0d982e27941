/*
 * Checks when a sequence's code runs: up to its first wait inside Start, then onward as RunFrames
 * advances the clock. Small coroutines leave a trace in a log or counter, which is compared after
 * a known number of frames. A sequence ends by finishing, by throwing or with its owner.
 */
#include <gtest/gtest.h>

#include "engine/loop/sequence.h"
#include "engine/platform/log.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::engine {
namespace {

class SequenceTest : public kestrune::testing::EngineFixture {};

// The coroutine keeps a reference, so the caller's vector must outlive the sequence.
Sequence Steps(std::vector<std::string>& log) {
  log.push_back("start");
  co_await NextFrame{};
  log.push_back("frame");
  co_await WaitSeconds{0.5f};
  log.push_back("waited");
}

TEST_F(SequenceTest, RunsToFirstWaitAtOnceThenPerFrameAndGameTime) {
  std::vector<std::string> log;
  SequenceHandle handle = SequenceRunner::Start(Steps(log));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  RunFrames(1, 0.1);
  EXPECT_EQ(log.back(), "frame");
  RunFrames(4, 0.1);  // 0.4 s of the 0.5 s
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FALSE(handle.done());
  // The wait began in the first frame, so this fifth 0.1 s after it completes the 0.5 s.
  RunFrames(1, 0.1);
  EXPECT_EQ(log.back(), "waited");
  EXPECT_TRUE(handle.done());
}

Sequence Inner(std::vector<std::string>& log) {
  log.push_back("inner");
  co_await NextFrame{};
  log.push_back("inner done");
}

Sequence Outer(std::vector<std::string>& log) {
  co_await Inner(log);
  log.push_back("outer after inner");
}

TEST_F(SequenceTest, AwaitingAnotherSequenceGoesOnWhenItEnds) {
  std::vector<std::string> log;
  SequenceRunner::Start(Outer(log));
  EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
  RunFrames(1);
  // One frame is enough for both: Outer resumes in the frame that ends Inner.
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner done", "outer after inner"}));
}

Sequence Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame{};
  }
}

TEST_F(SequenceTest, StopsWithItsOwner) {
  int ticks = 0;
  auto& owner = Make("Owner").AddComponent<Component>();
  SequenceRunner::Start(Forever(ticks), &owner);
  RunFrames(2);
  // One tick inside Start plus one for each of two frames.
  EXPECT_EQ(ticks, 3);
  owner.SetEnabled(false);
  RunFrames(2);
  EXPECT_EQ(ticks, 3);
  // Disabling the owner ends the sequence rather than pausing it.
  EXPECT_EQ(SequenceRunner::runningCount(), 0);
}

Sequence Throws() {
  co_await NextFrame{};
  // Thrown after a wait, so it surfaces while a frame runs, not inside Start.
  throw std::runtime_error("bad step");
}

TEST_F(SequenceTest, AThrowingSequenceIsLoggedAndEnds) {
  LogCapture log;
  SequenceHandle handle = SequenceRunner::Start(Throws(), nullptr, "Setup");
  RunFrames(1);
  EXPECT_TRUE(handle.done());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Sequence Setup failed: bad step"));
}

}  // namespace
}  // namespace kestrune::engine
