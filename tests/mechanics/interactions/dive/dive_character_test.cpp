#include "mechanics/interactions/dive/dive_character.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/objects/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/frame_tick/physics_time.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class DiveCharacterTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    PhysicsTime::dt = 0.02f;
    diver = &Make("Diver");
    body = &diver->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  }
  engine::GameObject* diver = nullptr;
  engine::Rigidbody2D* body = nullptr;
};

// A kinematic diver gains forceToTarget of speed per second toward its target, none at the
// target itself; with doSlowdown it loses slowdownForce per second above the cruising speed.
TEST_F(DiveCharacterTest, KinematicDiverIsPulledAndBraked) {
  auto& target = diver->AddComponent<DiveCharacterMovementTarget>();
  target.targetActive = true;
  target.targetPos = {0, 5};
  DiveCharacterMovementTarget::Sys().OnUpdate();
  EXPECT_NEAR(body->velocity().y, 50 * 0.02f, 1e-5f);
  target.targetPos = {0, 0};
  DiveCharacterMovementTarget::Sys().OnUpdate();
  EXPECT_NEAR(body->velocity().y, 1.0f, 1e-5f);

  auto& slowdown = diver->AddComponent<DiveCharacterSlowdownForce>();
  slowdown.doSlowdown = true;
  for (const float speed : {5.0f, 3.5f}) {
    body->SetVelocity({speed, 0});
    DiveCharacterSlowdownForce::Sys().OnUpdate();
    EXPECT_NEAR(body->velocity().x, speed > 3.5f ? speed - 10 * 0.02f : speed, 1e-5f) << speed;
  }
}

// A diver at rest turns lazily toward angle 0; a fast one snaps to its heading. The stiff upper
// spring (1000) stays bounded at the frame tick's step of 1/24 s.
TEST_F(DiveCharacterTest, RotationSpringsFollowTheTravelAndStayBounded) {
  auto& r = diver->AddComponent<DiveCharacterRotationSpring>();
  r.ResetAt(90);
  body->SetVelocity({0, 0});
  DiveCharacterRotationSpring::PhysicsSys().OnUpdate();
  EXPECT_EQ(r.upperBodySpring.targetPos, 0);
  EXPECT_GT(r.upperBodySpring.state.position, 89.0f) << "soft at rest";

  PhysicsTime::dt = 1.0f / 24;
  float largest = 0;
  for (int i = 0; i < 2400; ++i) {
    body->SetVelocity(i / 24 % 2 ? glm::vec2(-20, 1) : glm::vec2(20, -1));  // reversing every second
    DiveCharacterRotationSpring::PhysicsSys().OnUpdate();
    largest = std::max({largest, std::fabs(r.upperBodySpring.state.position), std::fabs(r.lowerBodySpring.state.position)});
  }
  EXPECT_TRUE(std::isfinite(largest));
  EXPECT_LT(largest, 720.0f);
  body->SetVelocity({0, 20});
  for (int i = 0; i < 24; ++i) DiveCharacterRotationSpring::PhysicsSys().OnUpdate();
  EXPECT_NEAR(std::remainder(r.upperBodySpring.state.position - 90, 360.0f), 0, 1.0f);
}

}  // namespace
}  // namespace kestrune
