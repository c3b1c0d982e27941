#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/behaviour.h"
#include "engine/loop/clock.h"
#include "engine/loop/player_loop.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::engine {
namespace {

class Counter : public Behaviour {
  KESTRUNE_COMPONENT(Counter, Behaviour)
 public:
  int updates = 0, fixedUpdates = 0, starts = 0;
  void Start() override { ++starts; }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
};

// Notes its tag on every Update; may disable another behaviour from there.
class Recorder : public Behaviour {
  KESTRUNE_COMPONENT(Recorder, Behaviour)
 public:
  static inline std::string runs;
  char tag = '?';
  Behaviour* disables = nullptr;
  void Update() override {
    runs += tag;
    if (disables) disables->SetEnabled(false);
  }
};

class PlayerLoopTest : public kestrune::testing::EngineFixture {};

TEST_F(PlayerLoopTest, FixedStepsFollowGameTimeUnderTheFakeClock) {
  const struct {
    double delta;
    int frames;
    float timeScale;
    int fixedSteps;
  } cases[] = {
      {1.0 / 60, 60, 1, 50},   // one second: 50 steps of 0.02 s
      {0.05, 4, 1, 10},        // 2.5 steps per frame on average
      {0.01, 10, 1, 5},        // a step every other frame
      {1.0 / 60, 60, 0.5f, 25},
      {1.0 / 60, 60, 0, 0},
  };
  for (const auto& c : cases) {
    Clock::Reset();
    Clock::SetTimeScale(c.timeScale);
    auto& counter = Make("C").AddComponent<Counter>();
    RunFrames(c.frames, c.delta);
    EXPECT_EQ(counter.fixedUpdates, c.fixedSteps) << c.delta << " x " << c.frames << " at " << c.timeScale;
    EXPECT_EQ(counter.updates, c.frames);
    EXPECT_EQ(counter.starts, 1);
    DestroyImmediate(counter.gameObject());
  }
}

TEST_F(PlayerLoopTest, CatchUpStepsAreCappedAndTheBacklogDropped) {
  auto& counter = Make("C").AddComponent<Counter>();
  RunFrames(1, 0.3);  // 15 steps of game time
  EXPECT_EQ(counter.fixedUpdates, PlayerLoop::kMaxFixedStepsPerFrame);
  EXPECT_DOUBLE_EQ(Clock::fixedTimeAsDouble(), Clock::timeAsDouble());
  RunFrames(1, 0.02);
  EXPECT_EQ(PlayerLoop::fixedStepsLastFrame(), 1);
}

TEST_F(PlayerLoopTest, ClockCountsFramesAndCaptureRateFixesTheDelta) {
  Clock::SetCaptureFramerate(24);
  RunFrames(3, 0.5);
  EXPECT_EQ(Clock::frameCount(), 3);
  EXPECT_NEAR(Clock::time(), 3.0 / 24, 1e-6);
  EXPECT_NEAR(Clock::realtimeSinceStartup(), 1.5, 1e-6);
  Clock::SetCaptureFramerate(0);
  RunFrames(1, 2.0);  // a stalled frame counts for at most a third of a second
  EXPECT_NEAR(Clock::deltaTime(), 1.0 / 3, 1e-6);
}

TEST_F(PlayerLoopTest, BehaviourEnabledDuringUpdateJoinsNextFrame) {
  auto& a = Make("A").AddComponent<Counter>();
  auto& b = Make("B").AddComponent<Counter>();
  b.SetEnabled(false);
  RunFrames(1);
  b.SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(a.updates, 2);
  EXPECT_EQ(b.updates, 1);
  EXPECT_EQ(b.starts, 1);
}

// Behaviours run in the order they became enabled, however many joined and left in between.
TEST_F(PlayerLoopTest, BehavioursRunInEnableOrderAcrossLeavesAndJoins) {
  std::vector<Recorder*> r;
  for (char tag : std::string("ABCDE")) {
    r.push_back(&Make(std::string(1, tag)).AddComponent<Recorder>());
    r.back()->tag = tag;
  }
  r[1]->SetEnabled(false);
  r[3]->SetEnabled(false);
  r[1]->SetEnabled(true);
  Recorder::runs.clear();
  RunFrames(1);
  EXPECT_EQ(Recorder::runs, "ACEB");

  r[0]->disables = r[2];  // leaves during the pass, before its turn
  Recorder::runs.clear();
  RunFrames(1);
  EXPECT_EQ(Recorder::runs, "AEB");
  r[0]->disables = nullptr;

  for (int i = 0; i < 100; ++i) {  // many leaves with no pass between them
    r[4]->SetEnabled(false);
    r[4]->SetEnabled(true);
  }
  r[2]->SetEnabled(true);
  Recorder::runs.clear();
  RunFrames(1);
  EXPECT_EQ(Recorder::runs, "ABEC");
  for (Recorder* each : r) DestroyImmediate(each->gameObject());
  Recorder::runs.clear();
  RunFrames(1);
  EXPECT_EQ(Recorder::runs, "");
}

}  // namespace
}  // namespace kestrune::engine
