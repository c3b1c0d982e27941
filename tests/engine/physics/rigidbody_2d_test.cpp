#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace kestrune::engine {
namespace {

class Rigidbody2DTest : public testing::PhysicsFixture {};

TEST_F(Rigidbody2DTest, FallsOntoGroundAsBareBox2DDoes) {
  Ground();
  Rigidbody2D& ball = Ball({0.3f, 3.0f});
  ball.SetAngularVelocity(90);

  b2World bare(b2Vec2(0, -9.81f));
  b2BodyDef groundDef;
  b2PolygonShape groundShape;
  groundShape.SetAsBox(10, 0.5f);
  b2FixtureDef groundFixture;
  groundFixture.shape = &groundShape;
  groundFixture.friction = 0.4f;
  bare.CreateBody(&groundDef)->CreateFixture(&groundFixture);
  b2BodyDef ballDef;
  ballDef.type = b2_dynamicBody;
  ballDef.position.Set(0.3f, 3.0f);
  ballDef.angularVelocity = b2_pi / 2;
  ballDef.angularDamping = 0.05f;
  b2CircleShape ballShape;
  ballShape.m_radius = 0.5f;
  b2FixtureDef ballFixture;
  ballFixture.shape = &ballShape;
  ballFixture.friction = 0.4f;
  ballFixture.density = 1.0f / (b2_pi * 0.25f);  // mass 1, as the rigidbody's default
  b2Body* bareBall = bare.CreateBody(&ballDef);
  bareBall->CreateFixture(&ballFixture);

  for (int i = 0; i < 120; ++i) {
    Physics2D::Simulate(kStep);
    bare.Step(kStep, 8, 3);
  }
  EXPECT_NEAR(ball.position().x, bareBall->GetPosition().x, 1e-4);
  EXPECT_NEAR(ball.position().y, bareBall->GetPosition().y, 1e-4);
  EXPECT_NEAR(ball.position().y, 1.0f, 0.02f);  // resting on the ground
  EXPECT_NEAR(ball.transform().position().y, ball.position().y, 1e-6);
  EXPECT_NEAR(glm::radians(ball.rotation()), bareBall->GetAngle(), 1e-3);
}

TEST_F(Rigidbody2DTest, MassInertiaAndForces) {
  Physics2D::SetGravity({0, 0});
  Rigidbody2D& ball = Ball({0, 0});
  ball.SetMass(2);
  ball.AddForce({4, 0});
  Steps(1, 0.5f);
  EXPECT_NEAR(ball.velocity().x, 1.0f, 1e-5);  // a = F / m for half a second
  EXPECT_NEAR(ball.inertia(), 0.5f * 2 * 0.25f, 1e-5);  // a disc: m r² / 2

  ball.SetVelocity({0, 0});
  ball.AddForceAtPosition({0, 1}, ball.position() + glm::vec2(0.5f, 0));  // off centre: turns it too
  Steps(1, 0.1f);
  EXPECT_GT(ball.angularVelocity(), 0.0f);
  ball.SetInertia(1);
  EXPECT_NEAR(ball.inertia(), 1.0f, 1e-5);
}

TEST_F(Rigidbody2DTest, FreezeFlagsHoldTheirAxis) {
  struct Case {
    bool x, y, rotation;
  };
  Physics2D::SetGravity({0, 0});
  for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
    Rigidbody2D& ball = Ball({0, 0});
    ball.SetFreeze(c.x, c.y, c.rotation);
    for (int i = 0; i < 10; ++i) {
      ball.AddForce({5, 5});
      ball.AddTorque(5);
      Steps(1);
    }
    EXPECT_EQ(ball.position().x == 0, c.x);
    EXPECT_EQ(ball.position().y == 0, c.y);
    EXPECT_EQ(ball.rotation() == 0, c.rotation);
    DestroyImmediate(ball.gameObject());
  }
}

TEST_F(Rigidbody2DTest, BodyTypesAndSimulation) {
  Physics2D::SetGravity({0, -10});
  Rigidbody2D& kinematic = Ball({0, 0});
  kinematic.SetBodyType(RigidbodyType2D::Kinematic);
  Rigidbody2D& still = Ball({3, 0});
  still.bodyType = RigidbodyType2D::Static;  // a field write counts from the next step
  Rigidbody2D& off = Ball({6, 0});
  off.simulated = false;
  Steps(10);
  EXPECT_EQ(kinematic.position(), glm::vec2(0, 0));
  EXPECT_EQ(still.position(), glm::vec2(3, 0));
  EXPECT_EQ(off.position(), glm::vec2(6, 0));

  kinematic.MovePosition({0.5f, 1});  // Box2D moves a body at most 2 units a step
  Steps(1);
  EXPECT_NEAR(kinematic.position().x, 0.5f, 1e-5);
  EXPECT_NEAR(kinematic.position().y, 1.0f, 1e-5);
  EXPECT_EQ(kinematic.velocity(), glm::vec2(0, 0));  // it stops there
}

TEST_F(Rigidbody2DTest, SleepsAtRestAndWakesUp) {
  Ground();
  Rigidbody2D& ball = Ball({0, 1.0f});
  Steps(120);
  EXPECT_TRUE(ball.IsSleeping());
  // The step that put it to sleep still moved it: the transform shows where it came to rest.
  EXPECT_EQ(glm::vec2(ball.transform().position()), ball.position());
  ball.WakeUp();
  EXPECT_TRUE(ball.IsAwake());
  ball.Sleep();
  EXPECT_TRUE(ball.IsSleeping());
}

TEST_F(Rigidbody2DTest, MovingTheTransformTeleportsTheBody) {
  Physics2D::SetGravity({0, 0});
  Rigidbody2D& ball = Ball({0, 0});
  ball.transform().SetPosition({5, 6, 1});
  ball.transform().SetRotationZ(30);
  Steps(1);
  EXPECT_NEAR(ball.position().x, 5.0f, 1e-5);
  EXPECT_NEAR(ball.position().y, 6.0f, 1e-5);
  EXPECT_NEAR(ball.rotation(), 30.0f, 1e-3);
  EXPECT_FLOAT_EQ(ball.transform().position().z, 1.0f);  // depth is the game's
}

}  // namespace
}  // namespace kestrune::engine
