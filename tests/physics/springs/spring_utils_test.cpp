/*
 * Checks the spring maths on plain state values, without engine objects. Step copies the current
 * state into prevState and then advances velocity and position toward targetPos; Interpolate
 * blends the two states. Some tests run a spring for many steps and look at where it ends and how
 * far it swings, others compare a single step or helper call with numbers worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics/springs/spring_utils.h"

namespace kestrune {
namespace {

// Steps a 1D spring from rest at 0 toward 1 and records how it moves.
struct Run1D {
  // Starts far below any reachable position so that the first recorded step replaces it.
  float maxPosition = -1e9f;
  float finalPosition = 0;
  float finalVelocity = 0;
};
// Returns the highest position seen after any step together with the end state, so one run shows
// both overshoot and settling.
Run1D Settle(SpringSettings settings, int steps, float dt = 0.02f) {
  SpringState1D spring;
  spring.targetPos = 1;
  Run1D run;
  for (int i = 0; i < steps; ++i) {
    SpringUtils::Step(spring, settings, dt);
    run.maxPosition = std::max(run.maxPosition, spring.state.position);
  }
  run.finalPosition = spring.state.position;
  run.finalVelocity = spring.state.velocity;
  return run;
}

TEST(SpringUtils, DampedSpringsSettleOnTheirTargetCriticalOnesWithoutOvershoot) {
  struct Case {
    SpringSettings settings;
    float maxOvershoot;
  };
  const Case cases[] = {
      {{100, 1}, 1e-4f},   // critical: approaches from below
      {{100, 2}, 1e-4f},   // over-damped: slower, still below
      {{100, 0.5f}, 0.3f},  // under-damped: swings past, then settles
      {{5, 1}, 1e-4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "spring " << c.settings.spring << ", damping " << c.settings.dampingRatio);
    const Run1D run = Settle(c.settings, 3000);
    EXPECT_NEAR(run.finalPosition, 1, 1e-3f);
    EXPECT_NEAR(run.finalVelocity, 0, 1e-3f);
    EXPECT_LE(run.maxPosition, 1 + c.maxOvershoot);
  }
  // A lower bound to match the 0.3 limit above: in continuous time a damping ratio of 0.5
  // overshoots by exp(-pi x 0.5 / sqrt(0.75)), about 0.16.
  EXPECT_GT(Settle({100, 0.5f}, 3000).maxPosition, 1.05f);  // the under-damped one does swing past
}

TEST(SpringUtils, UndampedSpringKeepsSwingingAroundItsTarget) {
  SpringState1D spring;
  spring.targetPos = 1;
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 2000; ++i) {
    SpringUtils::Step(spring, {100, 0}, 0.02f);
    // Skips the first 30 s so that slow growth or decay has time to show. The remaining 10 s hold
    // about 16 swings of 0.63 s each, enough to sample both extremes.
    if (i >= 1500) {
      lowest = std::min(lowest, spring.state.position);
      highest = std::max(highest, spring.state.position);
    }
  }
  // Semi-implicit Euler keeps the amplitude of an undamped spring: still about 0..2 late on.
  EXPECT_LT(lowest, 0.1f);
  EXPECT_GT(highest, 1.9f);
  EXPECT_LT(highest, 2.2f);
}

TEST(SpringUtils, StepKeepsThePreviousStateForInterpolation) {
  SpringState2D spring;
  spring.targetPos = {2, -1};
  SpringUtils::Step(spring, {100, 1}, 0.02f);
  const glm::vec2 before = spring.state.position;
  // The second step is what proves the copy: after one step the previous state is still the zero
  // start, which a Step that never updated it would also leave.
  SpringUtils::Step(spring, {100, 1}, 0.02f);
  EXPECT_EQ(spring.prevState.position, before);
  EXPECT_EQ(SpringUtils::Interpolate(spring, 0), before);
  EXPECT_EQ(SpringUtils::Interpolate(spring, 1), spring.state.position);
  EXPECT_EQ(SpringUtils::Interpolate(spring, 5), spring.state.position);  // clamped
  EXPECT_EQ(SpringUtils::Interpolate(spring, -1), before);
  const glm::vec2 half = SpringUtils::Interpolate(spring, 0.5f);
  EXPECT_NEAR(half.x, (before.x + spring.state.position.x) / 2, 1e-6f);

  SpringState1D one;
  one.targetPos = 1;
  SpringUtils::Step(one, {100, 1}, 0.02f);
  SpringUtils::Step(one, {100, 1}, 0.02f);
  EXPECT_FLOAT_EQ(SpringUtils::Interpolate(one, 0.25f),
                  one.prevState.position + 0.25f * (one.state.position - one.prevState.position));
}

TEST(SpringUtils, StepIsVelocityFirstThenPosition) {
  SpringState1D spring;
  spring.targetPos = 1;
  SpringUtils::Step(spring, {100, 0}, 0.1f);
  // a = 100, v = 100 x 0.1 = 10, x = 10 x 0.1 = 1: the new velocity moves the position.
  EXPECT_FLOAT_EQ(spring.state.velocity, 10);
  // Moving by the old velocity, 0, would have left the position at 0.
  EXPECT_FLOAT_EQ(spring.state.position, 1);
}

// The stiffest, most damped authored spring is stable in one step of 1/60 s; a longer step (the
// frame tick's 1/24 s, up to a tick of 1 s) is split so each part is too.
TEST(SpringUtils, AuthoredSpringsStayStableAtLongPhysicsSteps) {
  struct Case {
    SpringSettings settings;
    float dt;
  };
  // Taken whole, {400, 2} has a damping of 2 x 2 x 20 = 80 per second, so a step of 1/24 s would
  // scale the velocity by 1 - 80 / 24 = -2.33 and make it flip and grow. These cases settle only
  // because Step splits the time.
  const Case cases[] = {
      {{400, 2}, 1 / 24.0f}, {{400, 1}, 1 / 24.0f}, {{400, 2}, 0.1f}, {{400, 2}, 1.0f}, {{100, 0.5f}, 1 / 24.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "spring " << c.settings.spring << ", damping " << c.settings.dampingRatio
                                    << ", step " << c.dt);
    // Covers 60 s of simulated time whatever the step: 600 steps of 0.1 s, or 60 steps of 1 s.
    const Run1D run = Settle(c.settings, static_cast<int>(60 / c.dt), c.dt);
    EXPECT_NEAR(run.finalPosition, 1, 1e-3f);
    EXPECT_NEAR(run.finalVelocity, 0, 1e-3f);
    EXPECT_LE(run.maxPosition, 1.5f);
  }
  // Undamped, it keeps its amplitude instead of growing.
  const Run1D swing = Settle({400, 0}, 1440, 1 / 24.0f);
  EXPECT_LT(swing.maxPosition, 2.3f);
  EXPECT_LT(std::abs(swing.finalPosition - 1), 1.2f);

  // 1/60 s is one step: v = 400 x 1/60, x = v / 60.
  SpringState2D spring;
  spring.targetPos = {1, 0};
  // The spring starts at rest, so damping adds nothing here and the velocity comes from the
  // stiffness alone.
  SpringUtils::Step(spring, {400, 2}, 1 / 60.0f);
  EXPECT_FLOAT_EQ(spring.state.velocity.x, 400 / 60.0f);
  EXPECT_FLOAT_EQ(spring.state.position.x, 400 / 60.0f / 60.0f);
  EXPECT_EQ(spring.prevState.position, glm::vec2(0, 0)) << "the state before the whole step";
  SpringUtils::Step(spring, {400, 2}, 1 / 24.0f);
  EXPECT_TRUE(std::isfinite(spring.state.position.x));
  // Though this step is split, prevState is the state before the whole call and not before its
  // last part; otherwise interpolation would cover only a fraction of the physics step.
  EXPECT_FLOAT_EQ(spring.prevState.position.x, 400 / 60.0f / 60.0f);
}

TEST(SpringUtils, ResetAtPositionPutsTheSpringAtRestAndKeepsTheTarget) {
  SpringState2D spring;
  spring.targetPos = {3, 3};
  // Gives both states a position and a velocity, so that the reset has something to clear.
  for (int i = 0; i < 5; ++i) SpringUtils::Step(spring, {100, 0.5f}, 0.02f);
  SpringUtils::ResetAtPosition(spring, {-1, 2});
  EXPECT_EQ(spring.state.position, glm::vec2(-1, 2));
  // Both states must move: with the old prevState left in place, interpolation would sweep the
  // object from its former position to the new one.
  EXPECT_EQ(spring.prevState.position, glm::vec2(-1, 2));
  EXPECT_EQ(spring.velocity(), glm::vec2(0, 0));
  EXPECT_EQ(spring.prevState.velocity, glm::vec2(0, 0));
  EXPECT_EQ(spring.targetPos, glm::vec2(3, 3));
}

TEST(SpringUtils, IntegrateDragsTheVelocityExponentially) {
  // Drag scales the velocity by exp(-1 x 0.5), giving 1.213, and the position moves by that
  // reduced velocity: 1 + 1.213 x 0.5 = 1.607.
  const BodyState2 s = BodySimulation::Integrate({{1, 0}, {2, 0}}, {0, 0}, 1.0f, 0.5f);
  EXPECT_FLOAT_EQ(s.velocity.x, 2 * std::exp(-0.5f));
  EXPECT_FLOAT_EQ(s.position.x, 1 + 2 * std::exp(-0.5f) * 0.5f);
  // Without drag the factor is 1, so v = 4 x 0.5 = 2 and x = 2 x 0.5 = 1.
  const BodyState1 one = BodySimulation::Integrate({0, 0}, 4, 0, 0.5f);
  EXPECT_FLOAT_EQ(one.velocity, 2);
  EXPECT_FLOAT_EQ(one.position, 1);
}

TEST(SpringUtils, NegativeStiffnessTimesMassGivesNoNanDamping) {
  // The damping term needs the square root of stiffness times mass, here 100 x -1. A NaN from it
  // would spread into velocity and position and stay there.
  const float a = SpringUtils::GetAcceleration1({100, 1}, {0, 1}, 0, -1);
  EXPECT_TRUE(std::isfinite(a));
  EXPECT_FLOAT_EQ(a, 0);  // no spring offset, no damping
  // mass 1: -100 x 0 - 1 x 2 x 10 x 1
  EXPECT_FLOAT_EQ(SpringUtils::GetAcceleration1({100, 1}, {0, 1}, 0, 1), -20);
}

// The result is the target shifted by whole turns until it lies within 180 degrees of the current
// angle, not wrapped into a fixed range. From 350 to 10 it is 370, a turn of 20 forward instead of
// 340 back; from 0 to 541 two turns come off, giving -179. No case is exactly half a turn apart,
// where both ways are equally short.
TEST(SpringUtils, FixTargetAngleTurnsTheShortWayRound) {
  struct Case {
    float current, target, expected;
  };
  const Case cases[] = {
      {350, 10, 370}, {10, 350, -10}, {0, 179, 179}, {0, 181, -179}, {-720, 90, -630}, {45, 45, 45},
      {170, -170, 190}, {0, 541, -179}, {-10, 10, 10},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(SpringUtils::FixTargetAngle(c.current, c.target), c.expected, 1e-3f)
        << c.current << " -> " << c.target;
}

}  // namespace
}  // namespace kestrune
