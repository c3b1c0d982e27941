#include "engine/platform/tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/clock.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {
namespace {

namespace Tweens = engine::Tweens;

class TweenTest : public EngineFixture {};

TEST_F(TweenTest, EaseInOutCubicShape) {
  struct Case {
    float t, value;
  } cases[] = {{0, 0}, {0.25f, 0.0625f}, {0.5f, 0.5f}, {0.75f, 0.9375f}, {1, 1}};
  for (const Case& c : cases) EXPECT_NEAR(engine::EaseInOutCubic(c.t), c.value, 1e-6f) << c.t;
}

TEST_F(TweenTest, UpdatesFollowTheCurveEndExactlyAndCompleteOnce) {
  std::vector<float> values;
  int completed = 0;
  auto id = Tweens::Float(7, 10, 20, 1, [&](float v) { values.push_back(v); });
  Tweens::OnComplete(id, [&] { ++completed; });
  for (int i = 0; i < 5; ++i) Tweens::Update(0.25f);
  ASSERT_EQ(values.size(), 4u);
  EXPECT_NEAR(values[0], 10.625f, 1e-5f);
  EXPECT_NEAR(values[1], 15, 1e-5f);
  EXPECT_NEAR(values[2], 19.375f, 1e-5f);
  EXPECT_EQ(values[3], 20);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(Tweens::IsRunning(id));
}

TEST_F(TweenTest, CancelAllStopsOnlyThatOwnersTweensWithoutCompleting) {
  int updatesA = 0, updatesB = 0, completed = 0;
  auto a1 = Tweens::Float(1, 0, 1, 1, [&](float) { ++updatesA; });
  Tweens::OnComplete(a1, [&] { ++completed; });
  Tweens::Float(1, 0, 1, 1, [&](float) { ++updatesA; });
  auto b = Tweens::Float(2, 0, 1, 1, [&](float) { ++updatesB; });
  EXPECT_EQ(Tweens::CancelAll(1), 2);
  Tweens::Update(2);
  EXPECT_EQ(updatesA, 0);
  EXPECT_EQ(updatesB, 1);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(Tweens::IsRunning(b));
  EXPECT_EQ(Tweens::runningCount(), 0);
}

TEST_F(TweenTest, StaleIdFindsNothingAfterItsSlotIsReused) {
  auto first = Tweens::Float(1, 0, 1, 0, [](float) {});
  Tweens::Update(0.1f);
  auto second = Tweens::Float(1, 0, 1, 1, [](float) {});
  EXPECT_EQ(first.slot, second.slot);
  EXPECT_FALSE(Tweens::IsRunning(first));
  Tweens::Cancel(first);
  EXPECT_TRUE(Tweens::IsRunning(second));
}

TEST_F(TweenTest, CallbacksMayStartAndCancelTweens) {
  int chained = 0;
  engine::TweenId self;
  self = Tweens::Float(3, 0, 1, 1, [&](float) {
    Tweens::Float(4, 0, 1, 1, [&](float) { ++chained; });
    Tweens::Cancel(self);
  });
  Tweens::Update(0.1f);  // the tween started inside waits for the next update
  EXPECT_EQ(chained, 0);
  EXPECT_FALSE(Tweens::IsRunning(self));
  Tweens::Update(0.1f);
  EXPECT_EQ(chained, 1);
}

TEST_F(TweenTest, RunsOnRealTimeInThePlayerLoopWhileTheGameIsPaused) {
  engine::Clock::SetTimeScale(0);
  float last = -1;
  Tweens::Float(5, 0, 1, 0.5f, [&](float v) { last = v; });
  RunFrames(15, 1.0 / 60);
  EXPECT_NEAR(last, engine::EaseInOutCubic(0.5f), 1e-4f);
  RunFrames(20, 1.0 / 60);
  EXPECT_EQ(last, 1);
}

}  // namespace
}  // namespace kestrune::testing
