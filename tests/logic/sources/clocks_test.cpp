#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "logic/sources/count_sources.h"
#include "logic/sources/float_value_consumers.h"
#include "logic/sources/stopwatch.h"
#include "logic/sources/time_counter.h"
#include "scenes/values/bool_value.h"
#include "tests/logic/sources/sources_fixture.h"

namespace kestrune {
namespace {

// Frames of 0.25 s: a delta that floats hold exactly, so the sums can be compared as they are.
constexpr double kFrame = 0.25;

class Clocks : public testing::SourcesFixture {};

// The speed follows the bool of the previous frame's conditions; the clock then runs forward or
// backward by it, below 0 with nothing to stop it.
TEST_F(Clocks, StopwatchRunsAtTheSpeedItsBoolSelects) {
  auto& condition = Make("Condition").AddComponent<BoolValue>();
  FloatValue& clock = MakeFloat("Clock", 0.25f);
  auto& stopwatch = clock.gameObject().AddComponent<Stopwatch>();
  auto& select = clock.gameObject().AddComponent<StopwatchSelectSpeed>();
  select.boolObject = &condition.gameObject();
  select.speedIfTrue = 2;

  struct Step {
    bool isTrue;
    float speed;
    float value;
  };
  const std::vector<Step> steps = {{true, 2, 0.75f}, {true, 2, 1.25f}, {false, -1, 1.0f},
                                   {false, -1, 0.75f}, {false, -1, 0.5f}, {false, -1, 0.25f},
                                   {false, -1, 0.0f}, {false, -1, -0.25f}};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    condition.isTrue = steps[i].isTrue;
    RunFrames(1, kFrame);
    EXPECT_EQ(stopwatch.speed, steps[i].speed);
    EXPECT_EQ(clock.value, steps[i].value);
  }

  // Without its FloatValue the stopwatch is skipped; without a selector it keeps its speed.
  auto& lone = Make("Lone").AddComponent<Stopwatch>();
  lone.speed = 5;
  clock.gameObject().GetComponent<StopwatchSelectSpeed>()->SetEnabled(false);
  RunFrames(1, kFrame);
  EXPECT_EQ(clock.value, -0.5f);
  EXPECT_EQ(lone.speed, 5);
}

// A selector whose bool object was destroyed stops its system for the frame with a message
// naming the field; the stopwatch itself still runs.
TEST_F(Clocks, StopwatchSelectorWithoutItsBoolIsReported) {
  auto& condition = Make("Condition").AddComponent<BoolValue>();
  FloatValue& clock = MakeFloat("Clock");
  clock.gameObject().AddComponent<Stopwatch>();
  auto& select = clock.gameObject().AddComponent<StopwatchSelectSpeed>();
  select.boolObject = &condition.gameObject();
  engine::DestroyImmediate(condition.gameObject());

  engine::LogCapture log;
  RunFrames(1, kFrame);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boolObject of Clock names no object"));
  EXPECT_EQ(clock.value, 0.25f);  // the speed it had
}

// Timelines of one counter: (interval, frame time) per step and the tick and remainder after it.
TEST(TimeCounterTimeline, CountsElapsedIntervals) {
  struct Step {
    float interval, dt;
    int tick;
    float left;
  };
  struct Case {
    const char* name;
    float startLeft;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"new counter ticks at once, then per interval",
       0,
       {{1, 0.25f, 1, 1}, {1, 0.5f, 1, 0.5f}, {1, 0.5f, 2, 1}, {1, 2.5f, 4, 0.5f}}},
      {"a long frame counts several ticks", 0.5f, {{1, 3.75f, 4, 0.75f}}},
      {"a zero interval counts as 0.01", 0, {{0, 0, 1, 0.01f}}},
      {"a negative interval counts as 0.01", 0.015f, {{-3, 0.02f, 1, 0.005f}}},
      {"an undefined interval counts as 0.01", 0, {{std::numeric_limits<float>::quiet_NaN(), 0, 1, 0.01f}}},
      {"an infinite interval ticks once and never again", 0, {{INFINITY, 0, 1, INFINITY}, {INFINITY, 1e6f, 1, INFINITY}}},
      {"a huge deficit is settled at once", -1e6f, {{0.5f, 0, 2000001, 0.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimeCounter counter;
    counter.timeUntilNextTick = c.startLeft;
    for (const Step& step : c.steps) {
      counter.tickInterval = step.interval;
      counter.Advance(step.dt);
      EXPECT_EQ(counter.tick, step.tick);
      if (std::isinf(step.left))
        EXPECT_EQ(counter.timeUntilNextTick, step.left);
      else
        EXPECT_NEAR(counter.timeUntilNextTick, step.left, std::abs(step.left) * 1e-3f);
      EXPECT_GE(counter.tickInterval, TimeCounter::kMinInterval);
    }
  }
  TimeCounter full;
  full.tick = std::numeric_limits<std::int32_t>::max();
  full.Advance(0);
  EXPECT_EQ(full.tick, std::numeric_limits<std::int32_t>::max());
}

// In the frame: the counter ticks at 81, its count reaches the IntValue at 94, and an interval
// taken from a value at 345 counts from the next frame, raised to the minimum and stored so.
TEST_F(Clocks, TimeCounterDrivesItsIntValueAndTakesItsInterval) {
  IntValue& ticks = MakeInt("Ticks");
  auto& counter = ticks.gameObject().AddComponent<TimeCounter>();
  counter.tickInterval = 0.5f;
  ticks.gameObject().AddComponent<TimeCounterToIntValue>();
  FloatValue& interval = MakeFloat("Interval", 0.5f);
  ticks.gameObject().AddComponent<FloatValueToTimeCounterInterval>().sourceObject = &interval.gameObject();

  const std::vector<int> expected = {1, 1, 2, 2, 3};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    RunFrames(1, kFrame);
    EXPECT_EQ(ticks.value, expected[i]) << "frame " << i;
  }
  interval.value = 0;
  RunFrames(1, kFrame);
  EXPECT_EQ(counter.tickInterval, 0.0f);  // written after the counter ran
  RunFrames(1, kFrame);  // counted with 0.01: one tick, 0.01 s to the next
  EXPECT_EQ(ticks.value, 4);
  ticks.gameObject().GetComponent<FloatValueToTimeCounterInterval>()->SetEnabled(false);
  RunFrames(1, kFrame);  // 0.24 s past the next tick: about 24 more
  EXPECT_NEAR(ticks.value, 29, 1);
  EXPECT_EQ(counter.tickInterval, TimeCounter::kMinInterval);
}

}  // namespace
}  // namespace kestrune
