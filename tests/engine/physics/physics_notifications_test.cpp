#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

#include "engine/platform/log.h"

#include "tests/engine/physics/physics_fixture.h"

namespace kestrune::engine {
namespace {

using testing::MessageLog;

class PhysicsNotifications : public testing::PhysicsFixture {};

TEST_F(PhysicsNotifications, TriggerReportsEnterStayExitOnBothSides) {
  Physics2D::SetGravity({0, 0});
  BoxCollider2D& zone = Ground({0, 0}, {2, 2});
  zone.isTrigger = true;
  zone.gameObject().SetName("Zone");
  MessageLog& zoneLog = zone.gameObject().AddComponent<MessageLog>();
  Rigidbody2D& ball = Ball({-3, 0}, 0.25f);
  MessageLog& ballLog = ball.gameObject().AddComponent<MessageLog>();
  ball.SetVelocity({6, 0});  // through the zone in about a second
  Steps(90);
  EXPECT_EQ(zoneLog.Summary(), "TriggerEnter Ball, TriggerStay Ball, TriggerExit Ball");
  EXPECT_EQ(ballLog.Summary(), "TriggerEnter Zone, TriggerStay Zone, TriggerExit Zone");
  EXPECT_NEAR(ball.velocity().x, 6.0f, 1e-4);  // a trigger does not push
}

TEST_F(PhysicsNotifications, CollisionRecordsPointsBodiesAndRelativeVelocity) {
  Ground().gameObject().SetName("Floor");
  Rigidbody2D& ball = Ball({0, 2});
  MessageLog& log = ball.gameObject().AddComponent<MessageLog>();
  Steps(60);
  ASSERT_FALSE(log.collisions.empty());
  EXPECT_EQ(log.lines.front(), "CollisionEnter Floor");
  EXPECT_EQ(log.lines.back(), "CollisionStay Floor");
  const Collision2D& hit = log.collisions.front();
  EXPECT_EQ(hit.rigidbody, &ball);
  EXPECT_EQ(hit.otherRigidbody, nullptr);  // the floor has no body of its own
  ASSERT_GE(hit.contactCount, 1);
  EXPECT_NEAR(hit.contacts[0].point.y, 0.5f, 0.05f);
  EXPECT_NEAR(hit.contacts[0].normal.y, -1.0f, 1e-4);  // towards the floor
  EXPECT_GT(hit.relativeVelocity.y, 4.0f);  // the floor comes up at the falling ball

  ball.SetVelocity({0, 20});
  Steps(10);
  EXPECT_EQ(log.lines.back(), "CollisionExit Floor");
}

// Destroys whatever enters it and starts a new ball from inside the notification.
class Crusher : public Component, public PhysicsMessages2D {
  KESTRUNE_COMPONENT(Crusher, Component)

 public:
  std::function<void()> spawn;
  void OnCollisionEnter2D(const Collision2D& c) override {
    DestroyImmediate(c.otherCollider->gameObject());
    if (spawn) spawn();
  }
};

TEST_F(PhysicsNotifications, WorldChangesFromANotificationApplyAfterTheStep) {
  BoxCollider2D& floor = Ground();
  Crusher& crusher = floor.gameObject().AddComponent<Crusher>();
  Rigidbody2D* spawned = nullptr;
  crusher.spawn = [&] {
    if (!spawned) spawned = &Ball({15, 3});  // beyond the floor's end
  };
  Ball({0, 2});
  Ball({0.2f, 2.5f});
  Steps(60);
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(scene->rootCount(), 2);  // the floor and the new ball: both old balls were crushed
  EXPECT_LT(spawned->position().y, 2.5f);  // the new ball simulates

}

// Throws from every notification it gets.
class Thrower : public Component, public PhysicsMessages2D {
  KESTRUNE_COMPONENT(Thrower, Component)

 public:
  int calls = 0;
  void OnCollisionEnter2D(const Collision2D&) override { Throw(); }
  void OnCollisionStay2D(const Collision2D&) override { Throw(); }
  void OnTriggerEnter2D(Collider2D&) override { Throw(); }

 private:
  void Throw() {
    ++calls;
    throw std::runtime_error("boom");
  }
};

TEST_F(PhysicsNotifications, AThrowingReceiverIsLoggedAndTheWorldGoesOn) {
  LogCapture log;
  Ground().gameObject().SetName("Floor");
  Rigidbody2D& first = Ball({0, 2});
  Thrower& thrower = first.gameObject().AddComponent<Thrower>();
  MessageLog& firstLog = first.gameObject().AddComponent<MessageLog>();  // after the thrower on the same object
  BoxCollider2D& zone = Ground({5, 0.5f}, {1, 1});
  zone.isTrigger = true;
  zone.gameObject().AddComponent<Thrower>();
  Steps(60);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Thrower (Ball) OnCollisionEnter2D: boom"));
  EXPECT_GT(thrower.calls, 1);  // told again on later steps
  EXPECT_EQ(firstLog.Summary(), "CollisionEnter Floor, CollisionStay Floor");

  // Bodies made after the throws still fall, touch and are told about it.
  Rigidbody2D& second = Ball({5, 3});
  MessageLog& secondLog = second.gameObject().AddComponent<MessageLog>();
  Steps(60);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Thrower (Ground) OnTriggerEnter2D: boom"));
  EXPECT_NEAR(second.position().y, 1.0f, 0.05f);
  auto told = [&](const char* line) { return std::count(secondLog.lines.begin(), secondLog.lines.end(), line); };
  EXPECT_EQ(told("TriggerEnter Ground"), 1);
  EXPECT_EQ(told("CollisionEnter Floor"), 1);
  EXPECT_GT(told("CollisionStay Floor"), 10);
}

}  // namespace
}  // namespace kestrune::engine
