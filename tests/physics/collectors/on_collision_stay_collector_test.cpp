/*
 * Steps the physics scene and checks the records that an OnCollisionStayCollector holds while
 * bodies touch. The fixture's readers copy each step's records into CollectorReads::stay, one
 * entry per step, and the tests judge those copies because the collector's own list is empty again
 * once a step has ended.
 */
#include "physics/collectors/on_collision_stay_collector.h"

#include <gtest/gtest.h>

#include "tests/physics/collectors/collector_fixture.h"

namespace kestrune {
namespace {

using testing::CollectorReads;

class OnCollisionStayCollectorTest : public testing::CollectorFixture {};

TEST_F(OnCollisionStayCollectorTest, ARestingBodyIsReadEveryStepWithItsContactPoints) {
  engine::Physics2D::SetGravity({0, -10});
  engine::BoxCollider2D& floor = Wall("Floor", {0, 0}, {20, 1});  // top at y = 0.5
  engine::Rigidbody2D& ball = Ball("Ball", {0, 1.2f});
  OnCollisionStayCollector& collector = ball.gameObject().AddComponent<OnCollisionStayCollector>();
  Steps(60);

  ASSERT_EQ(CollectorReads::stay.size(), 60u);
  const std::vector<int> touching = StepsWithRecords(CollectorReads::stay);
  ASSERT_FALSE(touching.empty());
  EXPECT_EQ(touching.back(), 59);
  // With the last touch at index 59, this count leaves no room for a gap: a first touch at step 14
  // needs 46 touching steps, 14 to 59.
  EXPECT_EQ(touching.size(), static_cast<std::size_t>(60 - touching.front()));  // every step once it rests
  for (int i : touching) {
    ASSERT_EQ(CollectorReads::stay[i].size(), 1u) << i;  // one record per step, never an old one
    const CollisionRecord2D& r = CollectorReads::stay[i][0];
    EXPECT_EQ(r.rigidbody.get(), &ball);
    EXPECT_EQ(r.otherRigidbody.get(), nullptr);  // the floor has no body: it counts as still
    EXPECT_EQ(r.otherCollider.get(), &floor);
    ASSERT_EQ(r.contactCount, 1);
    EXPECT_NEAR(r.contacts[0].point.x, 0.0f, 1e-3f);
    EXPECT_NEAR(r.contacts[0].point.y, 0.5f, 0.05f);
  }
  EXPECT_TRUE(collector.collisions.empty());
}

TEST_F(OnCollisionStayCollectorTest, TouchingBodiesAreReadFromBothSidesUntilTheyPart) {
  engine::Rigidbody2D& a = Ball("A", {-1, 0}, {3, 0});
  engine::Rigidbody2D& b = Ball("B", {1, 0}, {-3, 0});
  a.gameObject().AddComponent<OnCollisionStayCollector>();
  b.gameObject().AddComponent<OnCollisionStayCollector>();
  Steps(30);  // they meet within ten steps and stay touching
  ASSERT_EQ(CollectorReads::stay.back().size(), 2u);
  // Each body's collector adds its own view of the one contact. The order of the two is not fixed,
  // so the checks compare them as mirror images.
  const CollisionRecord2D& first = CollectorReads::stay.back()[0];
  const CollisionRecord2D& second = CollectorReads::stay.back()[1];
  EXPECT_EQ(first.rigidbody, second.otherRigidbody);
  EXPECT_EQ(first.otherRigidbody, second.rigidbody);
  EXPECT_TRUE(first.rigidbody.get() == &a || first.rigidbody.get() == &b);

  // Clearing after the move leaves just the five steps in which the bodies are apart.
  b.SetPosition({5, 0});
  CollectorReads::Clear();
  Steps(5);
  EXPECT_TRUE(StepsWithRecords(CollectorReads::stay).empty());
}

}  // namespace
}  // namespace kestrune
