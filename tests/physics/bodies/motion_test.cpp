/*
 * Checks the components that move objects or measure their motion from frame to frame. Springs
 * write an acceleration, the late integrator turns it into velocity and position and then clears
 * it, so a follower must run before the integrator. Other systems go the other way and derive a
 * velocity from movement or from a physics body. The frame length comes from the shared clock,
 * which a test sets before it runs a time-dependent system.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/objects/game_object.h"
#include "engine/loop/clock.h"
#include "engine/physics/rigidbody_2d.h"
#include "geometry/components/motion/follow.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/motion/velocity_2d.h"
#include "physics/springs/follow_with_spring.h"
#include "physics/bodies/late_update_integration.h"
#include "physics/bodies/noise_movement.h"
#include "physics/springs/spring_components.h"
#include "physics/bodies/velocity_2d_sources.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class Motion : public testing::EngineFixture {
 protected:
  // An object moved by the late integrator.
  engine::GameObject& Mover(glm::vec2 p, glm::vec2 velocity) {
    engine::GameObject& object = Make("Mover");
    object.transform().SetPosition({p, 0});
    object.AddComponent<IntergrateInLateUpdate>();
    object.AddComponent<Velocity2D>().velocity = velocity;
    object.AddComponent<Acceleration2D>();
    return object;
  }
  static glm::vec2 XY(const engine::GameObject& object) {
    const glm::vec3 p = object.transform().position();
    return {p.x, p.y};
  }
  // Sets the delta that later updates read. It stays in force until the next call, so several
  // updates may share one frame length.
  static void Frame(float delta) { engine::Clock::BeginFrame(delta); }
};

TEST_F(Motion, LateIntegratorStepsEveryObjectThenDampsThisFramesVelocity) {
  Frame(0.1f);
  engine::GameObject& damped = Mover({1, 1}, {3, 0});
  damped.AddComponent<Damping>().damping = 1;
  // An acceleration of 10 over 0.1 s gives a velocity of 1, and that new velocity moves the object
  // by 0.1 in the same step.
  engine::GameObject& pushed = Mover({0, 0}, {0, 0});
  pushed.GetComponent<Acceleration2D>()->acceleration = {0, 10};
  IntergrateInLateUpdate::Sys sys;
  sys.OnUpdate();
  EXPECT_NEAR(XY(damped).x, 1.3f, 1e-6f);  // moved 3 x dt before the damping
  EXPECT_NEAR(damped.GetComponent<Velocity2D>()->velocity.x, 3 * std::exp(-0.1f), 1e-6f);
  EXPECT_NEAR(pushed.GetComponent<Velocity2D>()->velocity.y, 1, 1e-6f);
  EXPECT_NEAR(XY(pushed).y, 0.1f, 1e-6f);  // the new velocity moves it
  // Cleared after use; otherwise this frame's push would act again in the next one.
  EXPECT_EQ(pushed.GetComponent<Acceleration2D>()->acceleration, glm::vec2(0, 0));
  EXPECT_EQ(damped.transform().position().z, 0);
}

TEST_F(Motion, FollowWithSpringPullsTowardTheLedTargetOnlyWhileFollowing) {
  Frame(0.1f);
  engine::GameObject& follower = Mover({0, 0}, {1, 0});
  // Stiffness 4 without damping, so the follower's own velocity of (1, 0) adds nothing to the
  // pull.
  follower.AddComponent<SpringSettingsComponent>().springSettings = {4, 0};
  follower.AddComponent<FollowWithSpring>().extrapolation = 0.5f;
  auto& target = follower.AddComponent<FollowTarget>();
  target.targetPosition = {2, 0};
  target.targetVelocity = {0, 2};  // leads the target to (2, 1)
  FollowWithSpring::Sys follow;
  follow.OnUpdate();
  // The led target is (2, 0) + 0.5 x (0, 2) = (2, 1), and the stiffness of 4 makes that (8, 4).
  EXPECT_EQ(follower.GetComponent<Acceleration2D>()->acceleration, glm::vec2(8, 4));

  target.doFollow = false;
  // A value of its own shows that a follower that is switched off neither adds to the acceleration
  // nor clears it.
  follower.GetComponent<Acceleration2D>()->acceleration = {1, 1};
  follow.OnUpdate();
  EXPECT_EQ(follower.GetComponent<Acceleration2D>()->acceleration, glm::vec2(1, 1));
  IntergrateInLateUpdate::Sys integrate;
  // Without acceleration the integrator has just the velocity left: 1 x 0.1 s = 0.1.
  follower.GetComponent<Acceleration2D>()->acceleration = {0, 0};
  integrate.OnUpdate();
  EXPECT_NEAR(XY(follower).x, 0.1f, 1e-6f);  // still moved by its velocity
}

TEST_F(Motion, FollowWithSpringSettlesOnAStillTarget) {
  engine::GameObject& follower = Mover({-3, 2}, {0, 0});
  follower.AddComponent<SpringSettingsComponent>().springSettings = {5, 1};
  follower.AddComponent<FollowWithSpring>();
  follower.AddComponent<FollowTarget>().targetPosition = {1, 1};
  FollowWithSpring::Sys follow;
  IntergrateInLateUpdate::Sys integrate;
  // Ten seconds at 60 frames per second. The spring has to run before the integrator in each
  // frame, as the integrator uses up the acceleration.
  for (int i = 0; i < 600; ++i) {
    Frame(1.0f / 60);
    follow.OnUpdate();
    integrate.OnUpdate();
  }
  EXPECT_NEAR(XY(follower).x, 1, 1e-3f);
  EXPECT_NEAR(XY(follower).y, 1, 1e-3f);
}

TEST_F(Motion, VelocityFromMovementMeasuresFromWhereTheObjectWasOnEnable) {
  engine::GameObject& object = Make("Walker");
  // Placed before the measuring component is added, because that component takes its starting
  // position when it is enabled.
  object.transform().SetPosition({10, 5, 0});
  auto& velocity = object.AddComponent<Velocity2D>();
  auto& measure = object.AddComponent<Velocity2DFromMovementSinceLastFrame>();
  measure.multiplier = 0.5f;
  Velocity2DFromMovementSinceLastFrame::Sys sys;

  Frame(0.25f);
  sys.OnUpdateInstance(measure);
  EXPECT_EQ(velocity.velocity, glm::vec2(0, 0));  // no jump from the origin on the first frame

  object.transform().SetPosition({11, 5, 0});
  sys.OnUpdateInstance(measure);
  EXPECT_EQ(velocity.velocity, glm::vec2(2, 0));  // 1 unit in 0.25 s, halved

  // A Position2D is preferred over the transform.
  object.AddComponent<Position2D>().position = {11, 7};
  // Measured from the last (11, 5) to (11, 7): 2 units in 0.25 s is 8, halved to 4.
  sys.OnUpdateInstance(measure);
  EXPECT_EQ(velocity.velocity, glm::vec2(0, 4));
}

// No speed can be derived from a delta of zero or less, so the old one is kept. The remembered
// position still advances; without that, the next normal frame would count the movement of the
// skipped ones as its own.
TEST_F(Motion, VelocityFromMovementKeepsTheOldVelocityOnAnEmptyOrBackwardFrame) {
  engine::GameObject& object = Make("Walker");
  auto& velocity = object.AddComponent<Velocity2D>();
  auto& measure = object.AddComponent<Velocity2DFromMovementSinceLastFrame>();
  velocity.velocity = {4, 4};
  Velocity2DFromMovementSinceLastFrame::Sys sys;
  for (float delta : {0.0f, -0.1f}) {
    Frame(delta);
    object.transform().SetPosition(object.transform().position() + glm::vec3(1, 0, 0));
    sys.OnUpdateInstance(measure);
    EXPECT_EQ(velocity.velocity, glm::vec2(4, 4)) << "delta " << delta;
    EXPECT_EQ(measure.lastFramePos, glm::vec2(object.transform().position()));
  }
}

// The second object has a velocity but no body, and its (7, 7) must survive the pass rather than
// be set to zero.
TEST_F(Motion, VelocityFromPhysicsCopiesTheBodyVelocityAndSkipsObjectsWithoutOne) {
  engine::GameObject& ball = Make("Ball");
  auto& body = ball.AddComponent<engine::Rigidbody2D>();
  body.gravityScale = 0;
  body.SetVelocity({2, -1});
  auto& fromBody = ball.AddComponent<Velocity2D>();
  auto& free = Make("Free").AddComponent<Velocity2D>();
  free.velocity = {7, 7};
  Velocity2DFromPhysicsSystem sys;
  sys.OnUpdate();
  EXPECT_EQ(fromBody.velocity, glm::vec2(2, -1));
  EXPECT_EQ(free.velocity, glm::vec2(7, 7));
}

TEST_F(Motion, NoiseWobblesAroundTheStartAndDisablingPutsTheObjectAtItsParentsOrigin) {
  engine::GameObject& parent = Make("Parent");
  parent.transform().SetPosition({5, 5, 0});
  engine::GameObject& object = engine::GameObject::Create("Wobbler", parent);
  // The start is recorded when the noise component is added, and in local space, so the local
  // position has to be set first.
  object.transform().SetLocalPosition({2, 1, 0});
  auto& noise = object.AddComponent<NoiseMovement>();
  noise.noiseAmplitude = 0.5f;
  EXPECT_EQ(noise.startPos, glm::vec3(2, 1, 0));
  float moved = 0;
  for (int i = 0; i < 30; ++i) {
    Frame(0.05f);
    noise.Update();
    // Each axis may stray from the start by at most the amplitude of 0.5, and z does not move.
    const glm::vec3 d = object.transform().localPosition() - noise.startPos;
    EXPECT_LE(std::abs(d.x), 0.5f);
    EXPECT_LE(std::abs(d.y), 0.5f);
    EXPECT_EQ(d.z, 0);
    // Keeps the largest excursion, since the bounds alone would also hold for an object that never
    // moves.
    moved = std::max(moved, std::abs(d.x) + std::abs(d.y));
  }
  EXPECT_GT(moved, 0.01f);
  noise.SetEnabled(false);
  // Disabling sets the local position to zero; it does not go back to startPos, which was (2, 1,
  // 0).
  EXPECT_EQ(object.transform().localPosition(), glm::vec3(0, 0, 0));
}

}  // namespace
}  // namespace kestrune
