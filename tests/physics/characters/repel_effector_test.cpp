/*
 * Checks the repel effector, which follows the character held under its target object and sets the
 * strength of a point effector from its own speed. On finding a character it jumps there at once,
 * and on later updates a spring pulls it along. While there is no usable character the collider is
 * off and the remembered target is cleared, which makes the next find a jump again. The tests call
 * the system by hand, so they set the physics time step themselves.
 */
#include "physics/characters/repel_effector.h"

#include <gtest/gtest.h>

#include "characters/states/character_state_fall_from_sky.h"
#include "characters/states/character_state_idle.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/point_effector_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/component_fsm.h"
#include "tests/physics/characters/physics_characters_fixture.h"

namespace kestrune {
namespace {

class RepelEffectorTest : public testing::PhysicsCharactersFixture {
 protected:
  void SetUp() override {
    PhysicsCharactersFixture::SetUp();
    // The time step is global and the system is called outside a physics step, so it is set here
    // and put back to 0 in TearDown to keep it from leaking into other tests.
    PhysicsTime::dt = 0.02f;
    engine::GameObject& o = Make("Repel");
    body = &o.AddComponent<engine::Rigidbody2D>();
    // Without gravity, the body's velocity comes from the spring alone.
    body->gravityScale = 0;
    collider = &o.AddComponent<engine::CircleCollider2D>();
    collider->isTrigger = true;
    point = &o.AddComponent<engine::PointEffector2D>();
    repel = &o.AddComponent<RepelEffector>();
    holder = &Make("Holder");
    repel->target = holder;
  }
  void TearDown() override {
    PhysicsTime::dt = 0;
    PhysicsCharactersFixture::TearDown();
  }
  template <class State>
  static void Enter(Character& kid) {
    // Sets the state directly on the state machine, so a test can put a character in any state
    // without playing through what normally leads there.
    ComponentFSM& fsm = kid.animationFsm.ref();
    fsm.SetCurrentState(fsm.GetState<State>());
  }
  static void ExpectAt(glm::vec2 got, glm::vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  }

  // These point to components owned by the "Repel" object and are filled anew by SetUp for each
  // test.
  engine::Rigidbody2D* body = nullptr;
  engine::CircleCollider2D* collider = nullptr;
  engine::PointEffector2D* point = nullptr;
  RepelEffector* repel = nullptr;
  engine::GameObject* holder = nullptr;
  RepelEffectorSystem_PhysicsUpdate sys;
};

TEST_F(RepelEffectorTest, JumpsToTheCharacterThenFollowsOnItsSpringPushingBySpeed) {
  Character& kid = Spawn({2, 0}, holder);
  sys.OnUpdate();
  EXPECT_EQ(repel->characterTarget.get(), &kid.gameObject());
  ExpectAt(body->position(), {2, 0}, "at the character at once");
  ExpectAt(repel->transform().position(), {2, 0}, "transform too");
  EXPECT_TRUE(collider->enabled());
  EXPECT_EQ(point->forceMagnitude, 0);  // at rest: no force

  // 100 units away: a = 5 x 100, v = 500 x 0.02 = 10, the speed of the full force. The default
  // maxForce of -100 pulls.
  BodyOf(kid).SetPosition({102, 0});
  sys.OnUpdate();
  ExpectAt(body->velocity(), {10, 0}, "spring velocity");
  EXPECT_FLOAT_EQ(point->forceMagnitude, -100);
}

TEST_F(RepelEffectorTest, FallingFromTheSkySwitchesOffAndLandingJumpsBack) {
  Character& kid = Spawn({2, 0}, holder);
  sys.OnUpdate();
  // Moving the character by 1 gives the spring a speed of 5 x 1 x 0.02 = 0.1. Without that motion,
  // the check below that the velocity is kept could not tell it from a reset.
  BodyOf(kid).SetPosition({3, 0});
  sys.OnUpdate();
  const SpringState2D before = repel->spring;

  Enter<CharacterStateFallFromSky>(kid);
  // The character moves while it falls, so a spring that still followed it would show a changed
  // position.
  BodyOf(kid).SetPosition({-3, 1});
  sys.OnUpdate();
  EXPECT_FALSE(collider->enabled());
  EXPECT_EQ(repel->characterTarget.get(), nullptr);
  ExpectAt(repel->spring.position(), before.position(), "spring kept");
  ExpectAt(repel->spring.velocity(), before.velocity(), "spring velocity kept");

  Enter<CharacterStateIdle>(kid);
  // The target was forgotten during the fall, so the same character counts as newly found: the
  // body jumps to it and the spring starts at rest instead of going on with the speed it had kept.
  sys.OnUpdate();
  EXPECT_TRUE(collider->enabled());
  EXPECT_EQ(repel->characterTarget.get(), &kid.gameObject());
  ExpectAt(body->position(), {-3, 1}, "jumped to the landed character");
  ExpectAt(repel->spring.velocity(), {0, 0}, "spring restarted at rest");
}

TEST_F(RepelEffectorTest, NoChildOrAChildWithoutBodyIsNoTarget) {
  struct Case {
    const char* name;
    bool spawn, releaseBody;
  };
  for (const Case& c : {Case{"no child", false, false}, Case{"a child without body", true, true}}) {
    holder = &Make(c.name);
    repel->target = holder;
    // Switched on before each case, so that finding it off afterwards proves this update did it.
    collider->SetEnabled(true);
    if (c.spawn) {
      Character& kid = Spawn({1, 1}, holder);
      // The character stays a child of the holder but gives up its body, so there is no position
      // to follow. This must count as no target and not throw.
      if (c.releaseBody) CharacterPhysicsRigidbodyStateUtils::ReleasePhysicsObject(kid.bodyState());
    }
    EXPECT_NO_THROW(sys.OnUpdate()) << c.name;
    EXPECT_FALSE(collider->enabled()) << c.name;
    EXPECT_EQ(repel->characterTarget.get(), nullptr) << c.name;
  }

  // Without a target nothing at all happens.
  repel->target = nullptr;
  // A missing target object differs from an empty one: the update leaves the collider as it is
  // instead of switching it off.
  collider->SetEnabled(true);
  sys.OnUpdate();
  EXPECT_TRUE(collider->enabled());
}

}  // namespace
}  // namespace kestrune
