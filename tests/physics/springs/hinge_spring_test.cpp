#include "physics/springs/hinge_spring.h"

#include <gtest/gtest.h>

#include <glm/trigonometric.hpp>

#include "engine/core/objects/game_object.h"
#include "engine/loop/clock.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

constexpr float kStep = 0.02f;

class HingeSpringTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Clock::SetFixedDeltaTime(kStep);
  }
  // A weightless wheel turned to `rotation` degrees and hinged at its centre, to the world or
  // to `connected`; the first world step builds the joint.
  HingeSpring& Wheel(float rotation, float inertia = 2, engine::Rigidbody2D* connected = nullptr) {
    engine::GameObject& object = Make("Wheel");
    object.transform().SetRotationZ(rotation);
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    body.gravityScale = 0;
    body.angularDrag = 0;
    body.SetInertia(inertia);
    object.AddComponent<engine::HingeJoint2D>().connectedBody = connected;
    auto& spring = object.AddComponent<HingeSpring>();
    FixedSteps(spring, 1);  // finds the joint, which is not built yet: nothing to turn
    engine::Physics2D::Simulate(kStep);
    return spring;
  }
  static void FixedSteps(HingeSpring& spring, int perWorldStep) {
    engine::Clock::BeginFixedStep();
    for (int i = 0; i < perWorldStep; ++i) spring.FixedUpdate();
    engine::Clock::EndFixedStep();
  }
};

// θ = −30 (the world relative to the wheel), k 100, ζ 1, I 2: α = 3000, τ = 60 over a step of
// 0.02; the couple of −2 × 60 × 2 on inertia 2 turns the wheel by −2.4 rad/s in one step.
// Three fixed steps before the same world step act once, not three times.
TEST_F(HingeSpringTest, ActsOncePerWorldStepTowardTheTarget) {
  HingeSpring& spring = Wheel(30);
  EXPECT_NEAR(spring.CurrentAngle(), -30.0f, 1e-3f);
  FixedSteps(spring, 3);
  engine::Physics2D::Simulate(kStep);
  EXPECT_NEAR(spring.rb->angularVelocity(), glm::degrees(-2.4f), 0.05f);
  FixedSteps(spring, 1);
  engine::Physics2D::Simulate(kStep);
  EXPECT_LT(spring.rb->angularVelocity(), glm::degrees(-2.4f));  // still pushed toward 0
}

TEST_F(HingeSpringTest, SettlesOnTheTargetAngleWithoutSwingingFar) {
  HingeSpring& spring = Wheel(30);
  spring.targetAngle = -10;  // the wheel at +10 degrees
  float lowest = 30;
  for (int i = 0; i < 200; ++i) {
    FixedSteps(spring, 2);
    engine::Physics2D::Simulate(kStep);
    lowest = std::min(lowest, spring.rb->rotation());
  }
  EXPECT_NEAR(spring.rb->rotation(), 10.0f, 0.1f);
  EXPECT_GT(lowest, 8.0f);  // about critically damped: no real overshoot
}

// Between two bodies the couples are equal and opposite: the pair keeps its total spin.
TEST_F(HingeSpringTest, TwoBodiesTurnOppositeWays) {
  engine::GameObject& hub = Make("Hub");
  auto& hubBody = hub.AddComponent<engine::Rigidbody2D>();
  hubBody.gravityScale = 0;
  hubBody.angularDrag = 0;
  hubBody.SetInertia(2);
  HingeSpring& spring = Wheel(30, 2, &hubBody);
  FixedSteps(spring, 1);
  engine::Physics2D::Simulate(kStep);
  EXPECT_LT(spring.rb->angularVelocity(), -1.0f);
  EXPECT_NEAR(spring.rb->angularVelocity() + hubBody.angularVelocity(), 0.0f, 1e-2f);
}

TEST_F(HingeSpringTest, DoesNothingWithoutJointOrInertia) {
  engine::GameObject& loose = Make("Loose");
  auto& looseBody = loose.AddComponent<engine::Rigidbody2D>();
  looseBody.gravityScale = 0;
  auto& noJoint = loose.AddComponent<HingeSpring>();
  loose.transform().SetRotationZ(30);
  HingeSpring& fixed = Wheel(30);
  fixed.rb->SetBodyType(engine::RigidbodyType2D::Static);  // inertia 0
  for (int i = 0; i < 5; ++i) {
    FixedSteps(noJoint, 1);
    FixedSteps(fixed, 1);
    engine::Physics2D::Simulate(kStep);
  }
  EXPECT_EQ(looseBody.angularVelocity(), 0.0f);
  EXPECT_NEAR(fixed.rb->rotation(), 30.0f, 1e-4f);
}

}  // namespace
}  // namespace kestrune
