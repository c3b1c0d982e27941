/*
 * Checks when physics steps are made, how long they are and how far the game time has moved past
 * the last one. A free-falling ball serves as the step counter: gravity is 1, so its downward
 * speed is the sum of the step lengths. PhysicsManager chooses between steps in the fixed phase
 * and steps on tick frames, while SimulatePhysics runs a batch of steps at once without any frame.
 * PhysicsTime and the clock are static, so the test that writes them directly also resets them.
 */
#include "framework/frame_tick/physics_time.h"

#include <gtest/gtest.h>

#include "engine/loop/clock.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/log.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/frame_tick/physics_manager.h"
#include "framework/frame_tick/physics_utils.h"
#include "tests/support/game_fixture.h"

namespace kestrune {
namespace {

using engine::Clock;

TEST(PhysicsTimeLerp, FractionOfTheStepPassed) {
  struct Case {
    float fixedTime, dt;
    double gameTime;
    float lerp;
  };
  // The fraction is (game time - fixed time) / dt, held between 0 and 1. Row 1 gives 0.005 / 0.02
  // = 0.25, row 2 gives 1.5 and is cut to 1, row 3 is negative and becomes 0, and the last gives
  // 0.2 * 24 = 4.8, cut to 1. A zero step gives 0 instead of a division by zero.
  const Case cases[] = {
      {0.1f, 0.02f, 0.105, 0.25f},
      {0.1f, 0.02f, 0.13, 1.0f},   // clamped
      {0.1f, 0.02f, 0.05, 0.0f},   // clamped
      {0.1f, 0.0f, 0.105, 0.0f},   // a zero step
      {0.0f, 1.0f / 24, 0.2, 1.0f},  // frame-tick mode: a tick length after the last fixed step
  };
  for (const Case& c : cases) {
    // Starts each row from a fresh clock, because the game times in the table also go backwards.
    Clock::Reset();
    Clock::BeginFrame(c.gameTime);
    PhysicsTime::fixedTime = c.fixedTime;
    PhysicsTime::dt = c.dt;
    EXPECT_NEAR(PhysicsTime::interpolationLerp(), c.lerp, 1e-4) << c.gameTime;
  }
  Clock::Reset();
  // These are shared by the whole test program and would carry the last row's values into later
  // tests.
  PhysicsTime::fixedTime = PhysicsTime::dt = 0;
}

class PhysicsPhase : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartGame();
  }
  // A free-falling ball under a gravity of 1: after n steps of dt its speed is n * dt.
  engine::Rigidbody2D& Ball() {
    engine::Physics2D::SetGravity({0.0f, -1.0f});
    engine::GameObject& ball = Make("Ball");
    ball.AddComponent<engine::CircleCollider2D>();
    return ball.AddComponent<engine::Rigidbody2D>();
  }
  PhysicsManager& Manager(PhysicsUpdateFrequency mode) {
    PhysicsManager& m = Make("Physics").AddComponent<PhysicsManager>();
    m.physicsUpdateUpdateFrequency = mode;
    return m;
  }
};

TEST_F(PhysicsPhase, NoManagerNoStepAndOneWarning) {
  engine::Rigidbody2D& ball = Ball();
  Make("Ticks").AddComponent<FrameTickManager>();
  engine::LogCapture log;
  // The manager is missing in all ten frames, yet the warning is logged once and not per frame.
  RunFrames(10);
  EXPECT_EQ(ball.velocity().y, 0.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no PhysicsManager"));
}

TEST_F(PhysicsPhase, FixedModeStepsInTheFixedPhase) {
  engine::Rigidbody2D& ball = Ball();
  Manager(PhysicsUpdateFrequency::FixedUpdate);
  // 0.5166 / 0.02 = 25.8, well away from a step border; 30 frames would end at 0.5 s, where
  // rounding decides between 24 and 25 steps. The remaining 0.8 of a step also keeps the fraction
  // below 1.
  RunFrames(31, 1.0 / 60);  // 0.5166 s: 25 fixed steps of 0.02
  EXPECT_NEAR(ball.velocity().y, -25 * 0.02f, 1e-4);
  EXPECT_FLOAT_EQ(PhysicsTime::dt, 0.02f);
  EXPECT_FLOAT_EQ(PhysicsTime::fixedTime, Clock::fixedTime());
  EXPECT_GE(PhysicsTime::interpolationLerp(), 0.0f);
  EXPECT_LT(PhysicsTime::interpolationLerp(), 1.0f);
}

TEST_F(PhysicsPhase, FrameTickModeStepsOnTickFramesOnly) {
  engine::Rigidbody2D& ball = Ball();
  Manager(PhysicsUpdateFrequency::FrameTick);
  FrameTickManager& ticks = Make("Ticks").AddComponent<FrameTickManager>();
  // The speed is compared frame by frame, since a total alone would not show a step made in the
  // wrong frame.
  float previous = 0;
  for (int frame = 1; frame <= 12; ++frame) {
    RunFrames(1, 1.0 / 60);
    const float v = ball.velocity().y;
    // A tick frame steps once with the tick length; other frames (and the fixed phase) not at all.
    EXPECT_NEAR(previous - v, ticks.isTick ? 1.0f / 24 : 0.0f, 1e-5) << "frame " << frame;
    previous = v;
  }
  // Frames 3, 5, 7, 9 and 11.
  EXPECT_EQ(ticks.tickCount, 5);
  EXPECT_FLOAT_EQ(PhysicsTime::dt, 1.0f / 24);
  EXPECT_FLOAT_EQ(PhysicsTime::fixedTime, 0.0f);  // frame-tick steps leave it alone
}

TEST_F(PhysicsPhase, SimulatePhysicsStepCounts) {
  struct Case {
    PhysicsUpdateFrequency mode;
    float prewarm;
    int steps;
    bool warning;
  };
  // The step count is the prewarm time over the step length: 2 * 24 = 48, and 25 / 0.02 = 1250,
  // which is cut to 1000 with a warning. Zero and negative times make no step and give no warning.
  const Case cases[] = {
      {PhysicsUpdateFrequency::FrameTick, 2.0f, 48, false},
      {PhysicsUpdateFrequency::FixedUpdate, 25.0f, 1000, true},  // 1250 wanted
      {PhysicsUpdateFrequency::FixedUpdate, 0.0f, 0, false},
      {PhysicsUpdateFrequency::FixedUpdate, -1.0f, 0, false},
  };
  FrameTickManager& ticks = Make("Ticks").AddComponent<FrameTickManager>();
  // Set by hand because no frame runs in this test to work it out.
  ticks.tickDeltaTime = 1.0f / 24;
  for (const Case& c : cases) {
    // Each row needs a ball at rest, or the speed would include the steps of the row before.
    engine::Rigidbody2D& ball = Ball();
    engine::LogCapture log;
    PhysicsUtils::SimulatePhysics(c.mode, c.prewarm);
    const float step = c.mode == PhysicsUpdateFrequency::FrameTick ? 1.0f / 24 : 0.02f;
    // The tolerance is wider than in the other tests because up to 1000 float additions build up
    // the speed.
    EXPECT_NEAR(ball.velocity().y, -c.steps * step, 1e-3) << c.prewarm;
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "tick count is very high: 1250"), c.warning);
    engine::DestroyImmediate(ball.gameObject());
  }
}

TEST_F(PhysicsPhase, SimulatePhysicsNeedsATickManagerInFrameTickMode) {
  // In this mode the step length comes from the FrameTickManager, so there is nothing to step with
  // when the scene has none.
  EXPECT_THROW(PhysicsUtils::SimulatePhysics(PhysicsUpdateFrequency::FrameTick, 1.0f), std::runtime_error);
}

}  // namespace
}  // namespace kestrune
