#include "engine/physics/joints_2d.h"

#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/physics/physics_2d.h"
#include "tests/engine/physics/physics_fixture.h"

namespace kestrune::engine {
namespace {

class Joints2D : public testing::PhysicsFixture {};

TEST_F(Joints2D, HingeHoldsAPendulumOnItsPivot) {
  Rigidbody2D& bob = Ball({2, 0});
  auto& hinge = bob.gameObject().AddComponent<HingeJoint2D>();
  hinge.anchor = {-2, 0};  // the pivot at the world origin
  Steps(60);
  ASSERT_NE(hinge.joint(), nullptr);
  EXPECT_NEAR(glm::length(bob.position()), 2.0f, 0.01f);
  EXPECT_LT(bob.position().y, -0.5f);  // it swung down
  EXPECT_NE(hinge.jointAngle(), 0.0f);

  hinge.useLimits = true;  // tunables take effect at the next step
  hinge.lowerAngle = hinge.upperAngle = hinge.jointAngle();
  const glm::vec2 held = bob.position();
  Steps(30);
  EXPECT_NEAR(bob.position().x, held.x, 0.05f);
}

// The bodies' rotation difference (own minus connected) is referenceAngle + jointAngle, in
// degrees, with or without a connected body; both read 0 before the joint is built.
TEST_F(Joints2D, HingeReferenceAngleIsTheRotationDifferenceWhenBuilt) {
  Rigidbody2D& top = Ball({0, 0});
  top.SetBodyType(RigidbodyType2D::Static);
  top.gameObject().transform().SetRotationZ(10);
  Rigidbody2D& bottom = Ball({0, -2});
  bottom.gameObject().transform().SetRotationZ(40);
  auto& hinge = bottom.gameObject().AddComponent<HingeJoint2D>();
  hinge.connectedBody = &top;
  hinge.anchor = {0, 2};
  Rigidbody2D& alone = Ball({5, 0});
  alone.gameObject().transform().SetRotationZ(-25);
  auto& toWorld = alone.gameObject().AddComponent<HingeJoint2D>();
  EXPECT_EQ(hinge.referenceAngle(), 0.0f);
  Steps(1);
  EXPECT_NEAR(hinge.referenceAngle(), 30.0f, 1e-3f);
  EXPECT_NEAR(toWorld.referenceAngle(), -25.0f, 1e-3f);
  for (int i = 0; i < 20; ++i) bottom.AddTorque(50);
  Steps(10);
  EXPECT_GT(std::abs(hinge.jointAngle()), 1.0f);
  auto turn = [](float a) { return std::remainder(a, 360.0f); };
  EXPECT_NEAR(turn(hinge.referenceAngle() + hinge.jointAngle() - (bottom.rotation() - top.rotation())), 0, 1e-2f);
  EXPECT_NEAR(turn(toWorld.referenceAngle() + toWorld.jointAngle() - alone.rotation()), 0, 1e-2f);
}

// 350 against 10 is -20 the short way round, not 340: a spring on it must not turn a whole turn.
TEST_F(Joints2D, HingeReferenceAngleTakesTheShortWayRound) {
  Rigidbody2D& top = Ball({0, 0});
  top.SetBodyType(RigidbodyType2D::Static);
  top.gameObject().transform().SetRotationZ(10);
  Rigidbody2D& bottom = Ball({0, -2});
  bottom.gameObject().transform().SetRotationZ(350);
  auto& hinge = bottom.gameObject().AddComponent<HingeJoint2D>();
  hinge.connectedBody = &top;
  hinge.anchor = {0, 2};
  Steps(1);
  EXPECT_NEAR(hinge.referenceAngle(), -20.0f, 1e-3f);
}

TEST_F(Joints2D, StepCountCountsOnlyStepsThatMoveTheWorld) {
  const std::uint64_t before = Physics2D::stepCount();
  Physics2D::Simulate(0);
  Physics2D::Simulate(-1);
  EXPECT_EQ(Physics2D::stepCount(), before);
  Steps(2);
  EXPECT_EQ(Physics2D::stepCount(), before + 2);
}

TEST_F(Joints2D, HingeBetweenTwoBodiesRebuildsWhenABodyReturns) {
  Rigidbody2D& top = Ball({0, 0});
  top.SetBodyType(RigidbodyType2D::Static);
  Rigidbody2D& bottom = Ball({0, -2});
  auto& hinge = bottom.gameObject().AddComponent<HingeJoint2D>();
  hinge.connectedBody = &top;
  hinge.anchor = {0, 2};
  Steps(1);
  ASSERT_NE(hinge.joint(), nullptr);
  top.SetEnabled(false);
  EXPECT_EQ(hinge.joint(), nullptr);  // went with the body
  top.SetEnabled(true);
  Steps(30);
  ASSERT_NE(hinge.joint(), nullptr);
  EXPECT_NEAR(glm::length(bottom.position() - top.position()), 2.0f, 0.01f);
}

TEST_F(Joints2D, SpringSettlesAroundItsDistance) {
  Physics2D::SetGravity({0, 0});
  Rigidbody2D& ball = Ball({3, 0});
  auto& spring = ball.gameObject().AddComponent<SpringJoint2D>();
  spring.autoConfigureDistance = false;
  spring.distance = 1;
  spring.frequency = 2;
  spring.dampingRatio = 1;
  spring.autoConfigureConnectedAnchor = false;  // tied to the world origin
  Steps(240);
  EXPECT_NEAR(ball.position().x, 1.0f, 0.01f);
}

// A spring of distance 0 pulls its anchor onto the connected anchor, through it from either
// side, and follows that anchor when it is moved, without being rebuilt; disabled, it lets go.
TEST_F(Joints2D, APointSpringFollowsItsMovingAnchor) {
  Physics2D::SetGravity({0, 0});
  Rigidbody2D& wall = Ball({0, 0});
  wall.SetBodyType(RigidbodyType2D::Static);
  Rigidbody2D& ball = Ball({0, 2});
  auto& spring = ball.gameObject().AddComponent<SpringJoint2D>();
  spring.connectedBody = &wall;
  spring.autoConfigureDistance = false;
  spring.distance = 0;
  spring.frequency = 4;
  spring.dampingRatio = 1;
  spring.autoConfigureConnectedAnchor = false;
  spring.connectedAnchor = {0, 0.5f};
  Steps(120);
  EXPECT_NEAR(ball.position().y, 0.5f, 0.01f);
  const b2Joint* built = spring.joint();
  for (float target : {-1.0f, 1.0f, -0.25f}) {  // below, above and below its last place
    SCOPED_TRACE(target);
    spring.connectedAnchor = {0, target};
    Steps(120);
    EXPECT_NEAR(ball.position().y, target, 0.01f);
  }
  EXPECT_EQ(spring.joint(), built) << "a moved anchor is followed, not rebuilt";
  spring.SetEnabled(false);
  ball.SetVelocity({0, 1});
  Steps(30);
  EXPECT_GT(ball.position().y, 0.2f) << "let go";
}

// A joint whose own anchor moves is built again there before the next step.
TEST_F(Joints2D, AMovedAnchorRebuildsTheJoint) {
  Physics2D::SetGravity({0, 0});
  Rigidbody2D& ball = Ball({0, 0});
  auto& target = ball.gameObject().AddComponent<TargetJoint2D>();
  target.target = {0, 0};
  Steps(1);
  target.anchor = {0.5f, 0};
  Steps(60);
  EXPECT_NEAR(ball.position().x, -0.5f, 0.02f) << "the new anchor is pulled onto the target";
}

TEST_F(Joints2D, SliderMovesOnlyAlongItsLine) {
  Physics2D::SetGravity({0, 0});
  Rigidbody2D& ball = Ball({0, 0});
  auto& slider = ball.gameObject().AddComponent<SliderJoint2D>();
  slider.angle = 90;
  slider.useLimits = true;
  slider.upperTranslation = 1;
  for (int i = 0; i < 120; ++i) {
    ball.AddForce({3, 3});
    Steps(1);
  }
  EXPECT_NEAR(ball.position().x, 0.0f, 1e-3);
  EXPECT_NEAR(ball.position().y, 1.0f, 0.01f);
  EXPECT_NEAR(slider.jointTranslation(), 1.0f, 0.01f);
  EXPECT_NEAR(ball.rotation(), 0.0f, 1e-3);
}

TEST_F(Joints2D, TargetPullsTheBodyToItsTarget) {
  Physics2D::SetGravity({0, 0});
  Rigidbody2D& ball = Ball({0, 0});
  auto& target = ball.gameObject().AddComponent<TargetJoint2D>();
  target.target = {2, 1};
  Steps(180);
  EXPECT_NEAR(ball.position().x, 2.0f, 0.01f);
  EXPECT_NEAR(ball.position().y, 1.0f, 0.01f);
  target.target = {-1, 0};
  Steps(180);
  EXPECT_NEAR(ball.position().x, -1.0f, 0.01f);
}

// Destroying a body ends every joint tied to it, whether the joint sits on the body's object
// or only connects to it: none is rebuilt against the world or left waiting.
TEST_F(Joints2D, ABodyDestroyedTakesItsJointsWithIt) {
  for (const bool destroyConnected : {true, false}) {
    SCOPED_TRACE(destroyConnected ? "the connected body" : "the joint's own body");
    Rigidbody2D& top = Ball({0, 0});
    top.SetBodyType(RigidbodyType2D::Static);
    Rigidbody2D& bottom = Ball({0, -2});
    auto& hinge = bottom.gameObject().AddComponent<HingeJoint2D>();
    hinge.connectedBody = &top;
    hinge.anchor = {0, 2};
    Steps(1);
    ASSERT_NE(hinge.joint(), nullptr);
    const Handle<HingeJoint2D> joint(&hinge);
    GameObject& topObject = top.gameObject();
    GameObject& bottomObject = bottom.gameObject();
    DestroyImmediate(destroyConnected ? top : bottom);
    Steps(5);
    ASSERT_NE(joint.get(), nullptr);  // the component itself goes at the frame's end
    EXPECT_EQ(joint->joint(), nullptr);
    bottomObject.SetActive(false);  // a joint whose body is gone never joins again
    bottomObject.SetActive(true);
    Steps(1);
    EXPECT_EQ(joint->joint(), nullptr);
    ProcessDeferredDestroys();
    EXPECT_EQ(joint.get(), nullptr);
    DestroyImmediate(topObject);
    DestroyImmediate(bottomObject);
  }
}

TEST_F(Joints2D, FrictionStopsSlidingWithinItsForce) {
  Physics2D::SetGravity({0, 0});
  Rigidbody2D& free = Ball({0, 0});
  Rigidbody2D& braked = Ball({0, 5});
  auto& friction = braked.gameObject().AddComponent<FrictionJoint2D>();
  friction.maxForce = 2;  // stops a mass of 1 at 2 m/s in one second
  for (Rigidbody2D* b : {&free, &braked}) b->SetVelocity({2, 0});
  Steps(90);
  EXPECT_NEAR(free.velocity().x, 2.0f, 1e-4);
  EXPECT_NEAR(braked.velocity().x, 0.0f, 1e-3);
  EXPECT_NEAR(braked.position().x, 1.0f, 0.05f);
}

}  // namespace
}  // namespace kestrune::engine
