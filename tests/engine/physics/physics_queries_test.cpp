#include <box2d/box2d.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

#include "engine/physics/collision_matrix.h"
#include "tests/engine/physics/physics_fixture.h"

namespace kestrune::engine {
namespace {

class PhysicsQueries : public testing::PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    Physics2D::SetGravity({0, 0});
  }
  std::array<Collider2D*, 8> found{};
};

TEST_F(PhysicsQueries, OverlapsFilterByLayerAndTriggers) {
  Ball({0, 0}, 0.5f, 8).gameObject().SetName("OnEight");
  Ball({0.2f, 0}, 0.5f, 9).gameObject().SetName("OnNine");
  Rigidbody2D& trigger = Ball({-0.2f, 0}, 0.5f, 8);
  trigger.GetComponent<Collider2D>()->isTrigger = true;

  struct Case {
    ContactFilter2D filter;
    int count;
  };
  const Case cases[] = {
      {{}, 3},
      {{LayerBit(8), true}, 2},
      {{LayerBit(8), false}, 1},
      {{LayerBit(9), true}, 1},
      {{LayerBit(3), true}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, found, c.filter), c.count);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0.3f}, 0.1f, found, c.filter), c.count);
    EXPECT_EQ(Physics2D::OverlapBox({0, -0.3f}, {0.2f, 0.2f}, 45, found, c.filter), c.count);
  }
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, std::span(found).first(1)), 1);  // stops at a full buffer
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}, found), 0);
}

TEST_F(PhysicsQueries, RaycastNearestFirstAndKeepsTheNearestWhenFull) {
  for (float x : {6.0f, 2.0f, 4.0f}) Ball({x, 0}, 0.5f);
  std::array<RaycastHit2D, 2> hits;
  ASSERT_EQ(Physics2D::Raycast({0, 0}, {2, 0}, 10, hits), 2);
  EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4);
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4);
  EXPECT_NEAR(hits[1].point.x, 3.5f, 1e-4);
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4);
  EXPECT_NE(hits[0].rigidbody, nullptr);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 1.0f, hits), 0);  // too short
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}, 10, hits), 0);    // no direction
}

TEST_F(PhysicsQueries, BodiesWithoutSimulationAreNotHit) {
  Rigidbody2D& ball = Ball({2, 0});
  std::array<RaycastHit2D, 4> hits;
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, hits), 1);
  ball.SetSimulated(false);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, hits), 0);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}, found), 0);
  ball.simulated = true;  // a field write is seen by the next query
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}, found), 1);
}

// A static trigger box asks what overlaps its own shape, as a trigger zone does each step.
TEST_F(PhysicsQueries, ColliderOverlapFindsOthersButNeverItself) {
  BoxCollider2D& zone = Ground({0, 0}, {2, 2});  // x and y in -1..1
  zone.isTrigger = true;
  Rigidbody2D& inside = Ball({0.5f, 0}, 0.25f);
  Rigidbody2D& straddling = Ball({1.1f, 0}, 0.25f);
  Ball({3, 0}, 0.25f);  // well outside
  BoxCollider2D& otherTrigger = Ground({-0.5f, 0.5f}, {0.5f, 0.5f}, 4);
  otherTrigger.isTrigger = true;

  const auto overlapping = [&](const ContactFilter2D& filter = {}) {
    const int n = Physics2D::OverlapCollider(zone, found, filter);
    return std::vector<Collider2D*>(found.begin(), found.begin() + n);
  };
  using ::testing::UnorderedElementsAre;
  Collider2D* a = inside.GetComponent<Collider2D>();
  Collider2D* b = straddling.GetComponent<Collider2D>();
  EXPECT_THAT(overlapping(), UnorderedElementsAre(a, b, &otherTrigger));
  EXPECT_THAT(overlapping({kAllLayers, false}), UnorderedElementsAre(a, b));
  EXPECT_THAT(overlapping({LayerBit(4), true}), UnorderedElementsAre(&otherTrigger));
  EXPECT_EQ(Physics2D::OverlapCollider(zone, std::span(found).first(1)), 1);  // stops at a full buffer

  straddling.SetSimulated(false);
  inside.GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_THAT(overlapping(), UnorderedElementsAre(&otherTrigger));
  // A collider with no shape in the world sees nothing, whatever lies on it.
  EXPECT_EQ(Physics2D::OverlapCollider(*a, found), 0);
  straddling.SetSimulated(true);
  EXPECT_EQ(Physics2D::OverlapCollider(*straddling.GetComponent<Collider2D>(), found), 1);  // the zone

  zone.transform().SetPosition({3, 0, 0});  // moved since the last step: seen at once
  EXPECT_EQ(overlapping().size(), 1u);
}

// A collider turned off leaves the world (queries, contacts and triggers) without its body,
// and comes back as it was when turned on again.
TEST_F(PhysicsQueries, ACollidersOwnEnableTakesItInAndOutOfTheWorld) {
  Physics2D::SetGravity({0, -10});
  BoxCollider2D& floor = Ground();
  BoxCollider2D& zone = Ground({0, 2.25f}, {4, 3});  // y in 0.75..3.75, clear of the floor
  zone.isTrigger = true;
  zone.gameObject().SetName("Zone");
  testing::MessageLog& zoneLog = zone.gameObject().AddComponent<testing::MessageLog>();
  Rigidbody2D& ball = Ball({0, 1.2f});
  Collider2D& shape = *ball.GetComponent<Collider2D>();
  Steps(30);
  EXPECT_NEAR(ball.position().y, 1.0f, 0.05f);  // rests on the floor's top at 0.5
  EXPECT_EQ(zoneLog.Summary(), "TriggerEnter Ball, TriggerStay Ball");

  shape.SetEnabled(false);
  zoneLog.lines.clear();
  EXPECT_EQ(Physics2D::OverlapPoint({0, 1}, found), 1);  // only the zone
  Steps(30);
  EXPECT_EQ(zoneLog.Summary(), "TriggerExit Ball");
  EXPECT_LT(ball.position().y, 0.0f);  // the body falls through: nothing of it collides
  EXPECT_EQ(Physics2D::OverlapCollider(floor, found), 0);

  ball.SetPosition({0, 1.2f});
  ball.SetVelocity({0, 0});
  shape.SetEnabled(true);
  zoneLog.lines.clear();
  Steps(30);
  EXPECT_NEAR(ball.position().y, 1.0f, 0.05f);
  EXPECT_EQ(zoneLog.Summary(), "TriggerEnter Ball, TriggerStay Ball");
}

TEST_F(PhysicsQueries, ColliderShapesChangeAtRunTime) {
  Rigidbody2D& ball = Ball({0, 0}, 0.5f);
  auto& circle = *ball.GetComponent<CircleCollider2D>();
  EXPECT_EQ(Physics2D::OverlapPoint({0.8f, 0}, found), 0);
  circle.radius = 1.0f;
  EXPECT_EQ(Physics2D::OverlapPoint({0.8f, 0}, found), 1);
  circle.offset = {3, 0};
  EXPECT_EQ(Physics2D::OverlapPoint({0.8f, 0}, found), 0);
  EXPECT_EQ(Physics2D::OverlapPoint({3.8f, 0}, found), 1);

  BoxCollider2D& box = Ground({10, 0}, {1, 1});
  EXPECT_FALSE(box.OverlapPoint({11, 0}));
  box.size = {3, 1};
  EXPECT_TRUE(box.OverlapPoint({11, 0}));
  box.transform().SetPosition({20, 0, 0});  // a static collider follows its transform
  EXPECT_TRUE(box.OverlapPoint({21, 0}));
}

// Nothing is polled: moving or scaling an object above a collider, changing its fields or its
// object's layer all reach Box2D through the change lists.
TEST_F(PhysicsQueries, StaticCollidersFollowChangesAboveThemAndTheirLayer) {
  GameObject& holder = At("Holder", {0, 0});
  BoxCollider2D& box = GameObject::Create("Box", holder).AddComponent<BoxCollider2D>();
  EXPECT_TRUE(box.OverlapPoint({0, 0}));
  holder.transform().SetPosition({10, 0, 0});
  EXPECT_FALSE(box.OverlapPoint({0, 0}));
  EXPECT_TRUE(box.OverlapPoint({10, 0}));
  holder.transform().SetLocalScale({4, 1, 1});
  EXPECT_TRUE(box.OverlapPoint({11.5f, 0}));
  box.friction = 0.9f;
  box.OverlapPoint({0, 0});
  EXPECT_FLOAT_EQ(box.fixture()->GetFriction(), 0.9f);

  Physics2D::SetGravity({0, -10});
  BoxCollider2D& ground = Ground({0, -5});
  Rigidbody2D& ball = Ball({0, -4});
  Steps(30);
  EXPECT_NEAR(ball.position().y, -4.0f, 0.05f);  // resting on the ground
  CollisionMatrix::IgnoreLayerCollision(0, 9);
  ground.gameObject().SetLayer(9);  // the resting contact must go too
  Steps(30);
  EXPECT_LT(ball.position().y, -5.0f);
}

// A moved transform reaches every body and collider of its object in the world, however many
// there are and whichever of them is first in the object, disabled or on its way out.
TEST_F(PhysicsQueries, EveryMemberOfAMovedObjectFollowsIt) {
  struct Case {
    const char* name;
    int boxes;
    bool firstDisabled;
    bool firstDestroyed;  // marked for destruction, still in the world until the frame ends
    bool bodyAfterBoxes;
  };
  for (const Case c : {Case{"one box", 1, false, false, false}, Case{"two boxes", 2, false, false, false},
                       Case{"first of two disabled", 2, true, false, false},
                       Case{"first of two on its way out", 2, false, true, false},
                       Case{"a body after its box", 1, false, false, true},
                       Case{"a body after two boxes", 2, false, false, true}}) {
    SCOPED_TRACE(c.name);
    GameObject& object = At("Moved", {0, 0});
    std::vector<BoxCollider2D*> boxes;
    for (int i = 0; i < c.boxes; ++i) {
      BoxCollider2D& box = object.AddComponent<BoxCollider2D>();
      box.offset = glm::vec2(0, 2.0f * static_cast<float>(i));  // one above the other
      boxes.push_back(&box);
    }
    if (c.firstDisabled) boxes[0]->SetEnabled(false);
    if (c.bodyAfterBoxes) object.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    EXPECT_TRUE(boxes.back()->OverlapPoint({0, 2.0f * static_cast<float>(c.boxes - 1)}));
    if (c.firstDestroyed) Destroy(*boxes[0]);
    object.transform().SetPosition({10, 0, 0});
    for (int i = 0; i < c.boxes; ++i) {
      if (i == 0 && c.firstDisabled) continue;
      const float y = 2.0f * static_cast<float>(i);
      EXPECT_TRUE(boxes[static_cast<std::size_t>(i)]->OverlapPoint({10, y})) << "box " << i;
      EXPECT_FALSE(boxes[static_cast<std::size_t>(i)]->OverlapPoint({0, y})) << "box " << i;
    }
    if (c.bodyAfterBoxes) {
      EXPECT_EQ(object.GetComponent<Rigidbody2D>()->position(), glm::vec2(10, 0));
    }
    DestroyImmediate(object);
  }
}

TEST_F(PhysicsQueries, CollisionMatrixLetsIgnoredLayersPass) {
  Physics2D::SetGravity({0, -10});
  CollisionMatrix::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(CollisionMatrix::GetIgnoreLayerCollision(9, 8));
  EXPECT_EQ(CollisionMatrix::GetLayerCollisionMask(8) & LayerBit(9), 0u);
  Ground({0, 0}, {20, 1}, 9);
  Ground({30, 0}, {20, 1}, 10);
  Rigidbody2D& passes = Ball({0, 2}, 0.5f, 8);
  Rigidbody2D& lands = Ball({30, 2}, 0.5f, 8);
  Steps(90);
  EXPECT_LT(passes.position().y, -2.0f);
  EXPECT_NEAR(lands.position().y, 1.0f, 0.02f);
  EXPECT_THROW(CollisionMatrix::IgnoreLayerCollision(8, 32), std::out_of_range);
}

}  // namespace
}  // namespace kestrune::engine
