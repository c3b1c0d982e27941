#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics_world.h"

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

// SetPositionAndTransformRotation hands Box2D at once the pose that SetPosition, a rotation
// written on the transform and the reconcile before the next step give, to the last bit, and
// the body still follows later moves of its transform.
TEST_F(Rigidbody2DTest, PositionAndTransformRotationInOneHandOverEndAsTheTwoAtTheNextStep) {
  Physics2D::SetGravity({0, 0});
  const glm::quat tilt = glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0)) * QuatFromZDegrees(20);
  const auto given = [](glm::quat q) { return [q](const Transform&) { return q; }; };
  const auto own = [](const Transform& t) { return t.rotation(); };
  struct Case {
    const char* name;
    glm::vec2 parentAt;
    float parentTurn;
    bool writtenBack;  // a step wrote the body back first, as each step does to a teleported one
    float startTurn;   // SetRotation first, unless NaN
    std::function<glm::quat(const Transform&)> rotation;
  };
  const float none = std::nanf("");
  const Case cases[] = {
      {"a tilted rotation", {0, 0}, 0, false, none, given(tilt)},
      {"a plain turn", {0, 0}, 0, false, none, given(QuatFromZDegrees(75))},
      {"the rotation the body synced last", {0, 0}, 0, false, 40, own},
      {"the rotation a step wrote back", {0, 0}, 0, true, 25, own},
      {"a tilt after a step wrote it back", {0, 0}, 0, true, 25, given(tilt)},
      {"a tilt under a moved, turned parent", {3.3f, -2.1f}, 90, false, none, given(tilt)},
      {"its own rotation under a moved, turned parent", {3.3f, -2.1f}, 33, true, 10, own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto make = [&](const char* name) -> Rigidbody2D& {
      GameObject& parent = Make("Parent");
      parent.transform().SetPosition({c.parentAt, 0});
      parent.transform().SetRotationZ(c.parentTurn);
      GameObject& o = Make(name);
      o.SetParent(&parent);
      o.transform().SetPosition({c.parentAt + glm::vec2(0.5f, 0.25f), 0.75f});
      auto& rb = o.AddComponent<Rigidbody2D>();
      rb.bodyType = RigidbodyType2D::Kinematic;
      return rb;
    };
    Rigidbody2D& twoSteps = make("TwoSteps");
    Rigidbody2D& oneStep = make("OneStep");
    PhysicsWorld::Get().Reconcile();
    for (Rigidbody2D* rb : {&twoSteps, &oneStep}) {
      if (!std::isnan(c.startTurn)) rb->SetRotation(c.startTurn);
      if (c.writtenBack) rb->MovePosition(rb->position() + glm::vec2(0.125f, 0));
    }
    if (c.writtenBack) Steps(1);

    const glm::vec2 p(-1.7f, 4.3f);
    twoSteps.SetPosition(p);
    twoSteps.transform().SetRotation(c.rotation(twoSteps.transform()));
    PhysicsWorld::Get().Reconcile();
    oneStep.SetPositionAndTransformRotation(p, c.rotation(oneStep.transform()));
    const auto expectSame = [&](const char* when) {
      SCOPED_TRACE(when);
      EXPECT_EQ(oneStep.body()->GetPosition().x, twoSteps.body()->GetPosition().x);
      EXPECT_EQ(oneStep.body()->GetPosition().y, twoSteps.body()->GetPosition().y);
      EXPECT_EQ(oneStep.body()->GetAngle(), twoSteps.body()->GetAngle());
      EXPECT_EQ(oneStep.transform().position(), twoSteps.transform().position());
      EXPECT_EQ(oneStep.transform().rotation(), twoSteps.transform().rotation());
    };
    expectSame("before the reconcile");
    PhysicsWorld::Get().Reconcile();
    expectSame("after the reconcile");

    // Marked as synced with what it was given, not beyond: a later move of the transform still
    // teleports the body.
    oneStep.transform().SetPosition({6, -5, 0});
    oneStep.transform().SetRotationZ(60);
    PhysicsWorld::Get().Reconcile();
    EXPECT_NEAR(oneStep.position().x, 6.0f, 1e-5);
    EXPECT_NEAR(oneStep.position().y, -5.0f, 1e-5);
    EXPECT_NEAR(oneStep.rotation(), 60.0f, 1e-3);
  }
}

// Whether Box2D's broad phase holds the body's fixture anywhere in the box: its fat box, which a
// move widens ahead of the body and a teleport to where it stands shrinks again.
bool BroadPhaseReaches(const Rigidbody2D& rb, glm::vec2 low, glm::vec2 high) {
  struct Query : b2QueryCallback {
    const b2Body* body;
    bool found = false;
    bool ReportFixture(b2Fixture* f) override {
      found = found || f->GetBody() == body;
      return true;
    }
  } query;
  query.body = rb.body();
  b2AABB box;
  box.lowerBound.Set(low.x, low.y);
  box.upperBound.Set(high.x, high.y);
  PhysicsWorld::Get().world().QueryAABB(&query, box);
  return query.found;
}

TEST_F(Rigidbody2DTest, PlacementsAtAStandingPoseLeaveBox2DAsTeleportsWould) {
  Physics2D::SetGravity({0, 0});
  // Placed each frame with a teleport, or with the placement that leaves out what changes nothing.
  for (const bool placed : {false, true}) {
    SCOPED_TRACE(placed ? "placed" : "teleported");
    Rigidbody2D& box = Ball({0, 0}, 0.25f);
    box.bodyType = RigidbodyType2D::Kinematic;
    BoxCollider2D& floor = Ground({20, -1}, {4, 1});
    floor.isTrigger = true;  // met only by the pair search, not by the step's time of impact
    Rigidbody2D& ball = Ball({20, -0.2f}, 0.5f);  // in the floor, but kinematic: no contact yet
    ball.bodyType = RigidbodyType2D::Kinematic;
    floor.gameObject().SetName("Floor");
    auto& log = ball.gameObject().AddComponent<testing::MessageLog>();
    const auto place = [&](glm::vec2 p) {
      if (placed)
        box.SetPositionAndTransformRotation(p, box.transform().rotation());
      else
        box.SetPosition(p);
    };
    Steps(1);
    // Moved 3 by a step, the fat box is widened 12 ahead; asleep, no later step shrinks it, but
    // a teleport to where the body stands does, and so must the placements.
    box.MovePosition({3, 0});
    Steps(1);
    box.Sleep();
    const glm::vec2 at = box.position();
    EXPECT_TRUE(BroadPhaseReaches(box, {9, -0.1f}, {9.1f, 0.1f}));
    for (int i = 0; i < 4; ++i) {
      place(at);
      EXPECT_FALSE(BroadPhaseReaches(box, {9, -0.1f}, {9.1f, 0.1f}));
      Steps(1);
    }
    // A body that starts to fall is paired with the trigger at the start of the next step when a
    // teleport came before it, left out or not.
    ball.SetBodyType(RigidbodyType2D::Dynamic);
    place(at);
    Steps(1);
    EXPECT_EQ(log.Summary(), "TriggerEnter Floor");
    DestroyImmediate(box.gameObject());
    DestroyImmediate(floor.gameObject());
    DestroyImmediate(ball.gameObject());
  }
}

// The step writes back to a transform only what it moved: a body handed its pose from its
// transform and left where it stands (a kid's input box placed on its sprite) keeps the transform
// as it was placed, tilt and all; a body the step moves gets its pose in the plane.
TEST_F(Rigidbody2DTest, TheStepWritesBackOnlyTheBodiesItMoved) {
  Physics2D::SetGravity({0, 0});
  const glm::quat tilt = glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0)) * QuatFromZDegrees(20);
  const auto kinematic = [&](const char* name) -> Rigidbody2D& {
    Rigidbody2D& rb = Ball({0, 0}, 0.25f);
    rb.gameObject().SetName(name);
    rb.bodyType = RigidbodyType2D::Kinematic;
    return rb;
  };
  Rigidbody2D& placed = kinematic("Placed");
  Rigidbody2D& moved = kinematic("Moved");
  Rigidbody2D& pushed = kinematic("Pushed");
  Steps(1);
  placed.SetPositionAndTransformRotation({1, 2}, tilt);
  moved.transform().SetPosition({3, 4, 0.5f});
  moved.transform().SetRotation(tilt);
  pushed.transform().SetRotation(tilt);
  pushed.SetVelocity({6, 0});
  for (int i = 0; i < 2; ++i) {
    Steps(1);
    for (Rigidbody2D* rb : {&placed, &moved}) {
      SCOPED_TRACE(rb->name());
      EXPECT_EQ(rb->transform().rotation(), tilt);
      EXPECT_NEAR(rb->rotation(), 20.0f, 1e-3);
    }
    EXPECT_EQ(placed.transform().position(), glm::vec3(1, 2, 0));
    EXPECT_EQ(moved.transform().position(), glm::vec3(3, 4, 0.5f));
    placed.SetPositionAndTransformRotation({1, 2}, tilt);  // as each frame places it
  }
  EXPECT_NEAR(pushed.transform().position().x, 0.2f, 1e-5);
  EXPECT_NEAR(pushed.transform().rotationZ(), 20.0f, 1e-3);
  EXPECT_NE(pushed.transform().rotation(), tilt);  // flattened into the plane
  moved.SetVelocity({0, -3});
  Steps(1);
  EXPECT_NEAR(moved.transform().position().y, 3.95f, 1e-5);
  EXPECT_NE(moved.transform().rotation(), tilt);
}

}  // namespace
}  // namespace kestrune::engine
