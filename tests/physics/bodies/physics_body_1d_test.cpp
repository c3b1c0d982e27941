/*
 * Checks single 1D bodies over fixed physics steps and how their position is shown between steps.
 * A step first lets the force system add to the acceleration, then integrates it into velocity and
 * position and clears it. The integration also records the position before the step, which the
 * interpolation blends with the current one.
 */
#include <gtest/gtest.h>

#include "engine/loop/clock.h"
#include "framework/frame_tick/physics_time.h"
#include "geometry/components/positions/position_1d.h"
#include "physics/bodies/physics_body_1d.h"
#include "physics/bodies/physics_forces_1d.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class PhysicsBody1DStep : public testing::EngineFixture {
 protected:
  PhysicsBody1D& Body(float position, float velocity, float force) {
    engine::GameObject& object = Make("Body");
    auto& body = object.AddComponent<PhysicsBody1D>();
    body.position = position;
    body.velocity = velocity;
    object.AddComponent<PhysicsConstantForce1D>().force = force;
    return body;
  }
  // physics steps of dt seconds: the forces, then the integration
  void Steps(int count, float dt = 0.02f) {
    // The step length is static and is read by the integration, so it must be set before the loop.
    PhysicsTime::dt = dt;
    for (int i = 0; i < count; ++i) {
      forces.OnUpdate();
      integrate.OnUpdate();
    }
  }
  Physics1DConstantForceSystem_FixedUpdate forces;
  Physics1DIntegrateSystem_LateFixedUpdate integrate;
};

TEST_F(PhysicsBody1DStep, AConstantForceAcceleratesAFreeBodyAndLeavesAFixedOne) {
  PhysicsBody1D& free = Body(10, 0, -10);
  // A fixed body keeps its velocity of 3 but does not move by it, and its acceleration is cleared
  // as well.
  PhysicsBody1D& fixed = Body(10, 3, -10);
  fixed.isFixed = true;
  Steps(50);  // 1 s
  EXPECT_NEAR(free.velocity, -10.0f, 1e-3f);
  EXPECT_NEAR(free.position, 5.0f, 0.02f);  // 10 - g t² / 2, to the sub-steps' error
  EXPECT_FLOAT_EQ(fixed.position, 10.0f);
  EXPECT_FLOAT_EQ(fixed.velocity, 3.0f);
  for (const PhysicsBody1D* body : {&free, &fixed}) {
    EXPECT_EQ(body->acceleration, 0.0f);
    EXPECT_TRUE(body->lastPositionWasSet);
  }
  // The position before a step must turn up as lastPosition after it.
  const float before = free.position;
  Steps(1);
  EXPECT_FLOAT_EQ(free.lastPosition, before);
  EXPECT_LT(free.position, before);
}

TEST_F(PhysicsBody1DStep, DragBringsTheVelocityToItsTerminalValue) {
  PhysicsBody1D& body = Body(0, 0, -60);
  body.drag = 1.5f;
  // Ten seconds, long enough to settle where drag balances the force: -60 / 1.5 = -40.
  Steps(500);
  EXPECT_NEAR(body.velocity, -40.0f, 0.2f);  // force / drag, to the sub-steps' error
}

TEST_F(PhysicsBody1DStep, InterpolationShowsTheRawPositionUntilAStepAndWhenItIsOff) {
  engine::GameObject& object = Make("Body");
  auto& body = object.AddComponent<PhysicsBody1D>();
  auto& shown = object.AddComponent<Position1D>();
  auto& interpolation = object.AddComponent<PhysicsBody1DInterpolation>();
  interpolation.mode = PhysicsBody1DInterpolation::InterpolationMode::Interpolate;
  body.position = 4;
  // Differs from the current position on purpose: blending before lastPositionWasSet is true would
  // show something other than 4.
  body.lastPosition = 2;
  PhysicsBody1DInterpolation::Sys sys;
  sys.OnUpdate();
  EXPECT_EQ(shown.position, 4.0f);  // before the first step
  body.lastPositionWasSet = true;
  PhysicsTime::dt = 0.02f;
  // The last step lies 0.01 s back and a step takes 0.02 s, so the blend is one half: 2 + 0.5 x (4
  // - 2) = 3.
  PhysicsTime::fixedTime = engine::Clock::time() - 0.01f;
  sys.OnUpdate();
  EXPECT_NEAR(shown.position, 3, 1e-5f);  // halfway through the step
  interpolation.mode = PhysicsBody1DInterpolation::InterpolationMode::None;
  sys.OnUpdate();
  EXPECT_EQ(shown.position, 4.0f);
  // These values are static and would otherwise outlast this test.
  PhysicsTime::dt = 0;
  PhysicsTime::fixedTime = 0;
}

}  // namespace
}  // namespace kestrune
