/*
 * Checks the velocities that point effectors and constant forces give to balls of mass 1. With
 * gravity off, a speed is simply force times time, so the expected numbers can be worked out by
 * hand from the step lengths.
 */
#include "engine/physics/point_effector_2d.h"

#include <gtest/gtest.h>

#include "engine/physics/constant_force_2d.h"
#include "tests/engine/physics/physics_fixture.h"

namespace kestrune::engine {
namespace {

class Forces2D : public testing::PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    Physics2D::SetGravity({0, 0});
  }
  // The zone is a trigger circle of radius 3 at the origin, so it marks the reach of the force
  // without blocking the balls inside it.
  PointEffector2D& Effector(float magnitude, EffectorForceMode2D mode = EffectorForceMode2D::Constant) {
    GameObject& o = At("Effector", {0, 0});
    auto& zone = o.AddComponent<CircleCollider2D>();
    zone.radius = 3;
    zone.isTrigger = true;
    auto& e = o.AddComponent<PointEffector2D>();
    e.forceMagnitude = magnitude;
    e.forceMode = mode;
    return e;
  }
};

TEST_F(Forces2D, PointEffectorPushesBodiesInsideItsCollider) {
  PointEffector2D& effector = Effector(2);
  Rigidbody2D& inside = Ball({1, 0}, 0.25f);
  Rigidbody2D& outside = Ball({0, 5}, 0.25f);
  Steps(1, 0.5f);
  EXPECT_NEAR(inside.velocity().x, 1.0f, 1e-4);  // 2 N on 1 kg for half a second, away from the centre
  EXPECT_NEAR(inside.velocity().y, 0.0f, 1e-5);
  EXPECT_EQ(outside.velocity(), glm::vec2(0, 0));

  // The first step left the ball moving and off its place, so both are put back. Then -4 * 0.25 s
  // gives -1.
  inside.SetVelocity({0, 0});
  inside.SetPosition({1, 0});
  effector.SetForceMagnitude(-4);  // pulls in
  Steps(1, 0.25f);
  EXPECT_NEAR(inside.velocity().x, -1.0f, 1e-4);
}

TEST_F(Forces2D, PointEffectorInverseModesAndLayerMask) {
  struct Case {
    EffectorForceMode2D mode;
    float speed;  // after one second at distance 2, magnitude 4
  };
  // At distance 2 the force is 4 / 2 = 2, or 4 / 2² = 1 when squared. One long step keeps the
  // distance fixed while the force is taken. Speed 2 for one second is also the 2 units Box2D
  // allows per step, so a larger magnitude would be cut.
  for (const Case c : {Case{EffectorForceMode2D::InverseLinear, 2}, Case{EffectorForceMode2D::InverseSquared, 1}}) {
    PointEffector2D& e = Effector(4, c.mode);
    Rigidbody2D& ball = Ball({0, 2}, 0.25f);
    Steps(1, 1.0f);
    EXPECT_NEAR(ball.velocity().y, c.speed, 1e-3);
    // Both go before the next case, or two effectors would push from the same centre.
    DestroyImmediate(ball.gameObject());
    DestroyImmediate(e.gameObject());
  }
  PointEffector2D& masked = Effector(4);
  masked.colliderMask = LayerBit(8);
  Rigidbody2D& ignored = Ball({1, 0}, 0.25f, 9);
  Steps(1, 1.0f);
  EXPECT_EQ(ignored.velocity(), glm::vec2(0, 0));
}

TEST_F(Forces2D, ConstantForceActsEveryStep) {
  Rigidbody2D& ball = Ball({0, 0});
  ball.transform().SetRotationZ(90);
  auto& force = ball.gameObject().AddComponent<ConstantForce2D>();
  force.force = {1, 0};
  force.relativeForce = {1, 0};  // along the body's own x: world y once turned by 90 degrees
  // Ten steps of 0.1 s make one second, so 1 N gives speed 1 on each axis; a force applied in just
  // one step would give 0.1.
  Steps(10, 0.1f);
  EXPECT_NEAR(ball.velocity().x, 1.0f, 1e-4);
  EXPECT_NEAR(ball.velocity().y, 1.0f, 1e-4);
}

}  // namespace
}  // namespace kestrune::engine
