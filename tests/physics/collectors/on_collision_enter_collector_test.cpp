#include "physics/collectors/on_collision_enter_collector.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "tests/physics/collectors/collector_fixture.h"

namespace kestrune {
namespace {

using testing::CollectorReads;

class OnCollisionEnterCollectorTest : public testing::CollectorFixture {};

TEST_F(OnCollisionEnterCollectorTest, TwoBodiesMeetingAreReadOnceThenCleared) {
  engine::Rigidbody2D& a = Ball("A", {-2, 0}, {3, 0});
  engine::Rigidbody2D& b = Ball("B", {2, 0}, {-3, 0});
  OnCollisionEnterCollector& collector = a.gameObject().AddComponent<OnCollisionEnterCollector>();
  Steps(60);  // they meet after about half a second and stay touching

  ASSERT_EQ(StepsWithRecords(CollectorReads::enter).size(), 1u);
  const int hitStep = StepsWithRecords(CollectorReads::enter)[0];
  EXPECT_GT(hitStep, 10);
  ASSERT_EQ(CollectorReads::enter[hitStep].size(), 1u);
  const CollisionRecord2D& hit = CollectorReads::enter[hitStep][0];
  EXPECT_EQ(hit.rigidbody.get(), &a);
  EXPECT_EQ(hit.otherRigidbody.get(), &b);
  EXPECT_EQ(hit.collider.get(), a.gameObject().GetComponent<engine::Collider2D>());
  EXPECT_EQ(hit.otherCollider.get(), b.gameObject().GetComponent<engine::Collider2D>());
  EXPECT_NEAR(hit.relativeVelocity.x, -6.0f, 0.1f);  // b closing in on a at 3 + 3 m/s
  EXPECT_NEAR(hit.relativeVelocity.y, 0.0f, 1e-3f);
  ASSERT_EQ(hit.contactCount, 1);
  EXPECT_NEAR(hit.contacts[0].point.x, 0.0f, 0.1f);  // where they met, halfway

  EXPECT_TRUE(collector.collisions.empty());
  EXPECT_GE(collector.collisions.capacity(), 1u);  // kept for the next step
}

TEST_F(OnCollisionEnterCollectorTest, HitsOfOneStepAreAllKeptAndStorageIsReused) {
  engine::Rigidbody2D& paddle = Ball("Paddle", {0, 0});
  paddle.SetBodyType(engine::RigidbodyType2D::Kinematic);
  OnCollisionEnterCollector& collector = paddle.gameObject().AddComponent<OnCollisionEnterCollector>();
  engine::Rigidbody2D* balls[] = {&Ball("Top", {0, 3}), &Ball("Bottom", {0, -3})};
  auto throwBalls = [&] {
    balls[0]->SetPosition({0, 3});
    balls[0]->SetVelocity({0, -5});
    balls[1]->SetPosition({0, -3});
    balls[1]->SetVelocity({0, 5});
  };
  throwBalls();
  Steps(40);
  ASSERT_EQ(StepsWithRecords(CollectorReads::enter).size(), 1u);  // both hit in the same step
  const auto& step = CollectorReads::enter[StepsWithRecords(CollectorReads::enter)[0]];
  ASSERT_EQ(step.size(), 2u);
  EXPECT_NE(step[0].otherRigidbody, step[1].otherRigidbody);
  for (const CollisionRecord2D& hit : step) {
    EXPECT_TRUE(hit.otherRigidbody.get() == balls[0] || hit.otherRigidbody.get() == balls[1]);
    EXPECT_NEAR(std::abs(hit.relativeVelocity.y), 5.0f, 0.1f);
  }

  const std::size_t capacity = collector.collisions.capacity();
  const CollisionRecord2D* storage = collector.collisions.data();
  CollectorReads::Clear();
  throwBalls();  // out of touch, and back again
  Steps(40);
  EXPECT_EQ(StepsWithRecords(CollectorReads::enter).size(), 1u);
  EXPECT_EQ(collector.collisions.capacity(), capacity);
  EXPECT_EQ(collector.collisions.data(), storage);  // no new storage once warm
}

TEST_F(OnCollisionEnterCollectorTest, ARecordOutlivesTheOtherBodyWithoutDangling) {
  engine::Rigidbody2D& a = Ball("A", {-1, 0}, {3, 0});
  engine::Rigidbody2D& b = Ball("B", {1, 0}, {-3, 0});
  a.gameObject().AddComponent<OnCollisionEnterCollector>();
  // Between the enter reader and the stay reader the other body goes, as a game rule might
  // do before the lists are cleared; a reader after that finds a's record as it stands.
  OnCollisionEnterCollector& collector = *a.gameObject().GetComponent<OnCollisionEnterCollector>();
  engine::GameObject* toDestroy = &b.gameObject();
  std::vector<CollisionRecord2D> heldOnA;
  CollectorReads::betweenReads = [&] {
    if (collector.collisions.empty() || !toDestroy) return;
    engine::DestroyImmediate(*toDestroy);
    toDestroy = nullptr;
    heldOnA = collector.collisions;
  };
  Steps(30);
  ASSERT_EQ(toDestroy, nullptr) << "the bodies never met";
  ASSERT_EQ(heldOnA.size(), 1u);
  const CollisionRecord2D& hit = heldOnA[0];
  EXPECT_EQ(hit.otherRigidbody.get(), nullptr);  // reads as none: no pointer into freed memory
  EXPECT_EQ(hit.otherCollider.get(), nullptr);
  EXPECT_EQ(hit.rigidbody.get(), &a);
  EXPECT_NEAR(hit.relativeVelocity.x, -6.0f, 0.1f);  // the values were copied at the step
  EXPECT_EQ(hit.contactCount, 1);
  EXPECT_TRUE(collector.collisions.empty());
}

TEST_F(OnCollisionEnterCollectorTest, ADisabledCollectorDropsItsRecordsAndHearsNothing) {
  engine::Rigidbody2D& a = Ball("A", {-1, 0}, {3, 0});
  Ball("B", {1, 0}, {-3, 0});
  OnCollisionEnterCollector& collector = a.gameObject().AddComponent<OnCollisionEnterCollector>();
  // One step past the meeting without the late group: the record waits for its cleanup.
  for (int i = 0; i < 30 && collector.collisions.empty(); ++i) {
    Run("PrepareFixedUpdateSystem");
    Run("PhysicsSystems");
  }
  ASSERT_EQ(collector.collisions.size(), 1u);
  collector.SetEnabled(false);  // now out of the cleanup's reach
  EXPECT_TRUE(collector.collisions.empty());
  Steps(30);
  collector.SetEnabled(true);
  Steps(1);
  EXPECT_TRUE(StepsWithRecords(CollectorReads::enter).empty());  // no stale impact after the enable
}

}  // namespace
}  // namespace kestrune
