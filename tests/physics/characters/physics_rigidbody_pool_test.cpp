/*
 * Checks the pool that lends out character bodies: what a lent body looks like, which one comes
 * next and how wrong use is handled. Get takes the body returned last or copies the template when
 * none is idle, and Return switches simulation off and puts the body back among the idle ones.
 * Count gives the number of idle bodies, so the tests use it together with object addresses to
 * show that a body is never lent twice or lost.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/log.h"
#include "tests/physics/characters/physics_characters_fixture.h"

namespace kestrune {
namespace {

// Owns a body, but is no CharacterPhysicsObject: a pool of character bodies can't lend it.
class OtherOwner : public engine::Component, public IRigidbodyOwner {
  KESTRUNE_COMPONENT(OtherOwner, engine::Component)

 public:
  // Null is enough here, since the pool is expected to refuse this type before a body is needed.
  engine::Rigidbody2D* physicsRigidbody() const override { return nullptr; }
};

class PhysicsRigidbodyPools : public testing::PhysicsCharactersFixture {
 protected:
  CharacterPhysicsObject& Get(glm::vec2 p) { return bodyPool->Get<CharacterPhysicsObject>(p); }
};

// Nothing is returned in between, so each Get has to make a new copy, and the number in the name
// goes up from 0.
TEST_F(PhysicsRigidbodyPools, GetMakesCopiesWithDistinctNamesPlacedAndSimulated) {
  std::set<std::string> names;
  for (int i = 0; i < 3; ++i) {
    CharacterPhysicsObject& owner = Get({1.0f + i, 2});
    names.insert(owner.gameObject().name());
    EXPECT_EQ(owner.gameObject().parent(), &bodyPool->gameObject());
    EXPECT_TRUE(owner.physicsRigidbody()->simulated);
    EXPECT_EQ(owner.physicsRigidbody()->position(), glm::vec2(1.0f + i, 2));
    EXPECT_EQ(glm::vec2(owner.transform().position()), glm::vec2(1.0f + i, 2));
  }
  EXPECT_EQ(names, (std::set<std::string>{"obj 0", "obj 1", "obj 2"}));
}

TEST_F(PhysicsRigidbodyPools, ReturnIsLastInFirstOutAndKeepsTheMotionUntilTheNextGet) {
  CharacterPhysicsObject& a = Get({0, 0});
  CharacterPhysicsObject& b = Get({0, 0});
  b.physicsRigidbody()->SetPosition({5, 5});
  b.physicsRigidbody()->SetVelocity({1, 2});
  bodyPool->Return(a);
  bodyPool->Return(b);
  // Only simulation stops on return. The object stays active, and position and velocity can still
  // be read until the next Get.
  EXPECT_FALSE(b.physicsRigidbody()->simulated);
  EXPECT_TRUE(b.gameObject().activeInHierarchy());
  EXPECT_EQ(b.physicsRigidbody()->position(), glm::vec2(5, 5));
  EXPECT_EQ(b.physicsRigidbody()->velocity(), glm::vec2(1, 2));

  // b was returned after a, so it comes out first. Its old velocity (1, 2) comes with it, so a
  // borrower that needs a body at rest must reset the velocity itself.
  EXPECT_EQ(&Get({-3, 1}), &b);
  EXPECT_EQ(b.physicsRigidbody()->position(), glm::vec2(-3, 1));  // only the position is reset
  EXPECT_EQ(b.physicsRigidbody()->velocity(), glm::vec2(1, 2));
  EXPECT_EQ(&Get({0, 0}), &a);
}

TEST_F(PhysicsRigidbodyPools, ASecondReturnIsIgnoredSoNoBodyGoesToTwoOwners) {
  CharacterPhysicsObject& a = Get({0, 0});
  bodyPool->Return(a);
  {
    engine::LogCapture capture;
    bodyPool->Return(a);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "'obj 0' was returned already"));
  }
  // Two returns of the same body leave one idle entry. With two, the second Get below would hand
  // out a again while its first borrower still holds it.
  EXPECT_EQ(bodyPool->Count(), 1);
  EXPECT_EQ(&Get({0, 0}), &a);
  EXPECT_NE(&Get({0, 0}), &a);  // a new copy, not a twice-lent a
  bodyPool->Return(a);          // lent again, so returned for real
  EXPECT_EQ(bodyPool->Count(), 1);
}

TEST_F(PhysicsRigidbodyPools, AnOwnerOfTheWrongTypeIsRefusedAndStaysIdle) {
  CharacterPhysicsObject& a = Get({0, 0});
  bodyPool->Return(a);
  // The second attempt shows that the refusal put the body back. Had the first one dropped it, the
  // count would be 0 and the last Get would give a different object.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::string error = ErrorOf([&] { bodyPool->Get<OtherOwner>({0, 0}); });
    EXPECT_NE(error.find("holds no OtherOwner"), std::string::npos) << error;
    EXPECT_EQ(bodyPool->Count(), 1);
  }
  EXPECT_EQ(&Get({0, 0}), &a);
}

TEST_F(PhysicsRigidbodyPools, AnOwnerDestroyedWhileIdleIsNeverLent) {
  CharacterPhysicsObject& a = Get({0, 0});
  bodyPool->Return(a);
  // The pool still has an entry for the destroyed object. Get must discard it and make a fresh
  // copy, after which no idle entry remains.
  engine::DestroyImmediate(a.gameObject());
  CharacterPhysicsObject& fresh = Get({0, 0});
  EXPECT_TRUE(fresh.physicsRigidbody()->simulated);
  EXPECT_EQ(bodyPool->Count(), 0);
}

TEST_F(PhysicsRigidbodyPools, ATemplateWithoutOwnerFailsAndLeavesNoCopyBehind) {
  engine::GameObject& plain = Make("Plain");
  plain.SetActive(false);
  engine::GameObject& poolObject = Make("Pool");
  auto& pool = poolObject.AddComponent<PhysicsRigidbodyPool>();
  const std::string noTemplate = ErrorOf([&] { pool.Get<CharacterPhysicsObject>({0, 0}); });
  EXPECT_EQ(noTemplate, "PhysicsRigidbodyPool on Pool has no template");
  pool.template_.object = &plain;
  // A failed Get has already copied the template before it finds no owner on it, so repeated
  // failures would pile up children under the pool if the copies were not destroyed.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::string error = ErrorOf([&] { pool.Get<CharacterPhysicsObject>({0, 0}); });
    EXPECT_NE(error.find("carries no body owner"), std::string::npos) << error;
  }
  RunFrames(1);  // carries out the destructions
  EXPECT_EQ(poolObject.childCount(), 0);
}

}  // namespace
}  // namespace kestrune
