/*
 * Checks when a frame also becomes a game tick, with ticks at most 24 times a second by default.
 * The pattern tests call FrameTickPrepareSystem::Decide directly with made-up frame lengths and
 * read the result from the manager, which holds the running times and counts. The in-game tests
 * run whole frames instead, so that the decision, the copied time, the debug history and the
 * development keys are seen working together in frame order.
 */
#include "framework/frame_tick/frame_tick_manager.h"

#include <gtest/gtest.h>

#include "engine/input/keyboard.h"
#include <string>

#include "engine/platform/log.h"
#include "framework/frame_tick/frame_tick_debug.h"
#include "framework/frame_tick/frame_tick_system.h"
#include "framework/frame_tick/time_manager.h"
#include "tests/support/game_fixture.h"

namespace kestrune {
namespace {

using Mode = FrameTickManager::UpdateMode;

// The tick pattern of `frames` steady frames after a reset: 'T' a tick, '.' none; a digit after
// a T is the skipped count when it is not 0.
std::string Pattern(FrameTickManager& m, double framesPerSecond, int frames) {
  std::string out;
  for (int i = 0; i < frames; ++i) {
    // One call stands for one frame. The manager keeps its times between calls, so a second
    // Pattern on the same manager carries on where the first stopped.
    FrameTickPrepareSystem::Decide(m, static_cast<float>(1.0 / framesPerSecond));
    out += m.isTick ? "T" : ".";
    if (m.isTick && m.skippedTickCount > 0) out += std::to_string(m.skippedTickCount);
  }
  return out;
}

class FrameTickPattern : public testing::EngineFixture {};

TEST_F(FrameTickPattern, SteadyFrameRates) {
  struct Case {
    double framesPerSecond;
    int frames;
    const char* pattern;
  };
  // The rows from 24 up fit this rule: a tick comes once more than 1/24 s has passed since the
  // reference time, which then moves to the start of the ticking frame. At 60 frames a second,
  // frame 2 (0.033 s) is too early and frame 3 (0.05 s) ticks; the reference becomes 2/60, so
  // frame 5 is next.
  const Case cases[] = {
      {10, 5, "TT2T2T2T2"},     // only one tick a frame; the rest are counted
      {24, 6, ".TTTTT"},        // every frame after the first
      {30, 6, ".TTTTT"},
      {60, 9, "..T.T.T.T"},     // every second frame, from the third on: 30 ticks a second
      {120, 16, ".....T....T....T"},  // every fifth frame: 24 a second
  };
  for (const Case& c : cases) {
    FrameTickManager& m = Make("Ticks").AddComponent<FrameTickManager>();
    EXPECT_EQ(Pattern(m, c.framesPerSecond, c.frames), c.pattern) << c.framesPerSecond << " frames per second";
  }
}

TEST_F(FrameTickPattern, TickCountsAndTimes) {
  FrameTickManager& m = Make("Ticks").AddComponent<FrameTickManager>();
  Pattern(m, 60, 9);  // ticks at frames 3, 5, 7, 9
  EXPECT_EQ(m.tickCount, 4);
  EXPECT_FLOAT_EQ(m.tickDeltaTime, 1.0f / 24);
  // Game time advances by whole ticks, 4/24 = 0.167 s, while `localTime` adds up the real frames,
  // 9/60 = 0.15 s; the two need not agree.
  EXPECT_FLOAT_EQ(m.time, 4.0f / 24);
  EXPECT_FLOAT_EQ(m.localTime, 9.0f / 60);
  EXPECT_NEAR(m.realTickDeltaTime, 2.0f / 60, 1e-6);
  EXPECT_NEAR(m.tickReferenceTime, 8.0f / 60, 1e-6);
}

TEST_F(FrameTickPattern, ManualModeTicksOnlyOnRequest) {
  FrameTickManager& m = Make("Ticks").AddComponent<FrameTickManager>();
  m.updateMode = Mode::Manual;
  EXPECT_EQ(Pattern(m, 10, 3), "...");
  // A request is used up by the tick it causes, so the two frames after it stay without one.
  m.skipFrame = true;
  EXPECT_EQ(Pattern(m, 10, 3), "T..");
  EXPECT_FALSE(m.skipFrame);
  EXPECT_EQ(m.tickCount, 1);
  // Six frames of 0.1 s end at 0.6 s, and the last of them began at 0.5 s.
  EXPECT_FLOAT_EQ(m.tickReferenceTime, 0.5f);  // follows the frame time in manual mode
}

TEST_F(FrameTickPattern, EveryFrameModeTicksEvenWithoutTime) {
  FrameTickManager& m = Make("Ticks").AddComponent<FrameTickManager>();
  m.updateEveryFrame = true;
  EXPECT_EQ(Pattern(m, 120, 4), "TTTT");
  // A frame of no length still ticks, and the real tick length is then reported as the nominal
  // one.
  FrameTickPrepareSystem::Decide(m, 0.0f);
  EXPECT_TRUE(m.isTick);
  EXPECT_EQ(m.skippedTickCount, 0);
  EXPECT_FLOAT_EQ(m.realTickDeltaTime, m.tickDeltaTime);
}

TEST_F(FrameTickPattern, FpsBelowOneCountsAsOneAndWarnsOnce) {
  engine::LogCapture log;
  FrameTickManager& m = Make("Ticks").AddComponent<FrameTickManager>();
  m.fps = 0;
  // With one tick a second and frames of 0.5 s, frame 2 lands exactly on 1.0 s, which is not yet
  // past the tick length; frame 3 at 1.5 s ticks.
  EXPECT_EQ(Pattern(m, 2, 3), "..T");
  EXPECT_FLOAT_EQ(m.tickDeltaTime, 1.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "fps 0 is below 1"));
}

class FrameTickInGame : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartGame();
  }
};

struct TickCounter : AutoSystemData<TickCounter> {
  KESTRUNE_COMPONENT(TickCounter, AutoSystemData<TickCounter>)
 public:
  int runs = 0;
};

TEST_F(FrameTickInGame, FrameBlockDecidesTicksAndCopiesTheTime) {
  FrameTickManager& m = Make("Ticks").AddComponent<FrameTickManager>();
  FrameTickDebug& debug = Make("Debug").AddComponent<FrameTickDebug>();
  TickCounter& counter = Make("Counter").AddComponent<TickCounter>();
  // Not registered as a system, so the test calls its OnUpdate after each frame; the base class
  // then passes on the call on tick frames and drops it on the others.
  struct CountTicks : FrameTickSystem<TickCounter> {
    void OnUpdateInstance(TickCounter& c) override { ++c.runs; }
  } countTicks;

  for (int frame = 0; frame < 40; ++frame) {
    RunFrames(1);
    countTicks.OnUpdate();
  }
  // (39 - 3) / 2 + 1 = 19 ticks.
  EXPECT_EQ(m.tickCount, 19);  // frames 3, 5, ..., 39
  EXPECT_EQ(counter.runs, 19);
  EXPECT_FLOAT_EQ(TimeManager::frameTickTime, m.time);
  EXPECT_EQ(debug.tickCountHistory.valueCount, 40);
  EXPECT_FLOAT_EQ(ValueHistoryUtils::GetValue(debug.tickCountHistory, 0), 0.0f);  // frame 40: no tick
  // Index 0 is the newest value, so index 1 is frame 39, which ticked.
  EXPECT_FLOAT_EQ(ValueHistoryUtils::GetValue(debug.tickCountHistory, 1), 1.0f);
  RunFrames(1);
  EXPECT_EQ(debug.tickCountHistory.valueCount, 1);  // a full history starts over
}

TEST_F(FrameTickInGame, DevelopmentKeysStepSingleTicks) {
  FrameTickManager& m = Make("Ticks").AddComponent<FrameTickManager>();
  engine::Device::info().isEditor = true;
  engine::Keyboard::Press(engine::KeyCode::T);
  RunFrames(1);  // starts stepping
  // The first key press just switches to manual mode; a tick needs a further press.
  EXPECT_EQ(m.updateMode, Mode::Manual);
  EXPECT_FALSE(m.isTick);
  engine::Keyboard::Press(engine::KeyCode::T);
  RunFrames(1);  // one more tick, in the same frame as the key
  EXPECT_TRUE(m.isTick);
  EXPECT_TRUE(m.blockEscape);
  RunFrames(3);
  // Without a new key press the three frames add no tick.
  EXPECT_EQ(m.tickCount, 1);
  engine::Keyboard::Press(engine::KeyCode::Escape);
  RunFrames(1);
  EXPECT_EQ(m.updateMode, Mode::Auto);
  // The keyboard state is static, so it is cleared here to keep the keys out of later tests.
  engine::Keyboard::Reset();
}

}  // namespace
}  // namespace kestrune
