#include "characters/movement/step_sequence.h"

#include <gtest/gtest.h>
#include <stdexcept>

#include "framework/frame_tick/frame_tick_manager.h"
#include "tests/characters/movement/gait_fixture.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using testing::kTick;
using testing::MakePair;

// n states whose keep steps travel 1 in 20 ticks (1.2 units/s at 24 ticks/s); the states
// listed in `speedup` also have a speed-up step of length 1.
StepSequence MakeSequence(int n, std::vector<int> speedup, std::vector<int> keepAcceleration = {}) {
  StepSequence seq;
  seq.stepData.resize(n);
  for (auto& e : seq.stepData) e.keepSpeedStep = MakePair(1, 20);
  for (int i : speedup) seq.stepData[i].speedupStep = MakePair(1, 20);
  for (int i : keepAcceleration) seq.stepData[i].keepAcceleration = true;
  return seq;
}

struct Expected {
  float slowdown, sameSpeed, speedup, speed;
};

void ExpectStates(StepSequence& seq, const std::vector<Expected>& expected) {
  ASSERT_EQ(seq.stepData.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const auto* e = StepSequenceUtils::GetCached(seq, static_cast<int>(i));
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->minDistanceUntilStopForSlowdown, expected[i].slowdown);
    EXPECT_FLOAT_EQ(e->minDistanceUntilStopForSameSpeed, expected[i].sameSpeed);
    EXPECT_FLOAT_EQ(e->minDistanceUntilStopForSpeedup, expected[i].speedup);
    EXPECT_NEAR(e->targetSpeed, expected[i].speed, 1e-5);
  }
}

TEST(StepSequence, ThreeStatesWithSpeedupStepsInTheFirstTwo) {
  StepSequence seq = MakeSequence(3, {0, 1});
  StepSequenceUtils::CheckCache(seq, kTick);
  ExpectStates(seq, {{0, 1, 1, 1.2f}, {1, 2, 2, 1.2f}, {2, 3, 3, 1.2f}});
  EXPECT_FLOAT_EQ(StepSequenceUtils::GetMinMoveDist(seq), 1);
  EXPECT_NEAR(StepSequenceUtils::GetMaxSpeed(seq), 1.2f, 1e-5);
}

TEST(StepSequence, OneStateStopsAfterItsKeepStepWithOrWithoutSpeedup) {
  for (bool withSpeedup : {false, true}) {
    SCOPED_TRACE(withSpeedup);
    StepSequence seq;
    seq.stepData.resize(1);
    seq.stepData[0].keepSpeedStep = MakePair(0.7f, 20);
    if (withSpeedup) seq.stepData[0].speedupStep = MakePair(5, 20);
    StepSequenceUtils::CheckCache(seq, kTick);
    ExpectStates(seq, {{0, 0.7f, 0.7f, 0.84f}});
    EXPECT_FLOAT_EQ(StepSequenceUtils::GetMinMoveDist(seq), 0.7f);
  }
}

// Speeding up from state 1 runs through state 2 (keepAcceleration) and stops before the last.
TEST(StepSequence, KeepAccelerationLetsAnEarlierSpeedupRunThrough) {
  StepSequence seq = MakeSequence(4, {0, 1, 2}, {2});
  StepSequenceUtils::CheckCache(seq, kTick);
  ExpectStates(seq, {{0, 1, 1, 1.2f}, {1, 2, 3, 1.2f}, {2, 3, 3, 1.2f}, {3, 4, 4, 1.2f}});
}

// Missing kinds fall back: slow-down to keep, speed to speed-up or slow-down; no pair adds 0.
TEST(StepSequence, MissingPairsFallBackOrAddNothing) {
  StepSequence seq;
  seq.stepData.resize(3);
  seq.stepData[0].speedupStep = MakePair(2, 10);   // 0.2 per tick = 4.8/s
  seq.stepData[1].slowdownStep = MakePair(3, 30);  // 0.1 per tick = 2.4/s
  StepSequenceUtils::CheckCache(seq, kTick);
  // State 0: speed-up 2, then state 1 (keepAcceleration false) ends the run.
  // State 1: its slow-down 3; speed-up has no pair here, so nothing is counted and the walk
  // goes on to the end (state 2 is last and never adds).
  ExpectStates(seq, {{0, 0, 2, 4.8f}, {3, 3, 3, 2.4f}, {3, 3, 3, 0}});
  EXPECT_FLOAT_EQ(StepSequenceUtils::GetMinMoveDist(seq), 2);
  EXPECT_FLOAT_EQ(StepSequenceUtils::GetMaxSpeed(seq), 0);
}

TEST(StepSequence, SpeedLookupsClampAboveAndGiveZeroBelow) {
  StepSequence seq;
  seq.stepData.resize(2);
  seq.stepData[0].keepSpeedStep = MakePair(1, 20);  // 1.2/s
  seq.stepData[1].keepSpeedStep = MakePair(2, 20);  // 2.4/s
  StepSequenceUtils::CheckCache(seq, kTick);
  using namespace StepSequenceUtils;
  EXPECT_NEAR(GetTargetSpeedForState(seq, 5), 2.4f, 1e-5);
  EXPECT_EQ(GetTargetSpeedForState(seq, -1), 0);
  EXPECT_NEAR(GetMinSpeedInState(seq, 0), 0.6f, 1e-5);
  EXPECT_NEAR(GetMinSpeedInState(seq, 1), 1.8f, 1e-5);
  EXPECT_NEAR(GetMaxSpeedInState(seq, 0), 1.8f, 1e-5);
  EXPECT_NEAR(GetMaxSpeedInState(seq, 1), 2.4f, 1e-5);
  EXPECT_EQ(GetCached(seq, 2), nullptr);
  EXPECT_EQ(GetCached(seq, -1), nullptr);

  StepSequence none;
  EXPECT_EQ(GetTargetSpeedForState(none, 0), 0);
}

// A failed derivation stays uncached, so it is tried again at the next use.
TEST(StepSequence, DerivationFailsWithoutStatesOrTickAndIsRetried) {
  StepSequence seq;
  EXPECT_THROW(StepSequenceUtils::CheckCache(seq, kTick), std::runtime_error);
  EXPECT_FALSE(seq.cached);
  seq.stepData.resize(1);
  seq.stepData[0].keepSpeedStep = MakePair(1, 20);
  EXPECT_THROW(StepSequenceUtils::CheckCache(seq, 0), std::invalid_argument);
  EXPECT_FALSE(seq.cached);
  // No FrameTickManager in this program's scene.
  EXPECT_THROW(StepSequenceUtils::GetMaxSpeed(seq), std::runtime_error);
  StepSequenceUtils::CheckCache(seq, kTick);
  EXPECT_TRUE(seq.cached);
  EXPECT_NEAR(StepSequenceUtils::GetMaxSpeed(seq), 1.2f, 1e-5);
}

class StepSequenceTicks : public testing::EngineFixture {};

// Speeds use the scene's tick length at the moment of caching; a later rate change keeps them.
TEST_F(StepSequenceTicks, SpeedsUseTheTickLengthWhenCached) {
  auto& tick = Make("FrameTick").AddComponent<FrameTickManager>();
  tick.fps = 12;
  StepSequence seq = MakeSequence(1, {});
  EXPECT_NEAR(StepSequenceUtils::GetMaxSpeed(seq), 0.6f, 1e-5);  // 0.05 per tick × 12
  tick.fps = 48;
  EXPECT_NEAR(StepSequenceUtils::GetTargetSpeedForState(seq, 0), 0.6f, 1e-5);
  seq.cached = false;  // loaded again
  EXPECT_NEAR(StepSequenceUtils::GetMaxSpeed(seq), 2.4f, 1e-5);
}

}  // namespace
}  // namespace kestrune
