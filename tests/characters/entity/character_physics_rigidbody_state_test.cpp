/*
 * Checks how a character's stored body state and the pooled engine body it borrows stay in step.
 * Targets turn into forces, forces into velocity, and setters write to the engine body while one
 * is held or to the stored state otherwise. Some tests run whole frames; others call one system
 * directly on one state, and these set PhysicsTime::dt themselves and clear leftover forces by
 * hand, since no integration step does it for them. Characters and bodies return to pools when
 * destroyed, so several tests go on reading them afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "animation_sound/animation/sprite_animation_movement.h"
#include "characters/entity/character_physics_layer.h"
#include "characters/entity/character_physics_object.h"
#include "characters/entity/set_radius.h"
#include "characters/movement/character_physics_target_state.h"
#include "characters/movement/character_target_settings.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/layers.h"
#include "engine/platform/log.h"
#include "framework/frame_tick/physics_time.h"
#include "geometry/components/shapes/bounds_state.h"
#include "geometry/components/shapes/radius.h"
#include "input/handles/input_handle_state.h"
#include "input/intents/intent_receiver.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

using Utils = CharacterPhysicsRigidbodyStateUtils;

// Adds an overlap query and a way to set a target point to the shared character fixture. The group
// test at the end of the file uses it too.
class CharacterBody : public testing::CharacterFixture {
 protected:
  // Gives the number of colliders over the point, counted into a buffer of eight. A test that must
  // know which collider was hit makes the query itself.
  int HitsAt(glm::vec2 p) {
    engine::Collider2D* hits[8];
    return engine::Physics2D::OverlapPoint(p, hits);
  }
  // Sets the manual target, then carries it through both stages: the settings are worked out
  // first, and the target state is refreshed from them. With the calls swapped, the target state
  // would still see the settings from before this point was set.
  static void PullTo(Character& c, glm::vec2 point) {
    auto& manual = c.targetSettings().manualSettings;
    manual.targetMode = CharacterMovementTargetMode::Position;
    manual.targetPosition = point;
    CharacterTargetSettingsUtils::UpdateTargetSettingsFromIntent(c.intents(), c.targetSettings());
    CharacterPhysicsTargetStateUtils::UpdatePhysicsTargetState(c);
  }
};

// Follows one body through a full loan: taken at spawn, linked both ways with the character,
// handed back on destroy and lent again. The reference to the body stays usable throughout because
// the pool keeps the object.
TEST_F(CharacterBody, BorrowsABodyWhenMadeAndReturnsItOutOfReachOfQueries) {
  Character& c = Spawn({2, 1});
  CharacterPhysicsObject& object = c.bodyState().physicsObject.ref();
  engine::Rigidbody2D& body = BodyOf(c);
  EXPECT_EQ(object.owner.get(), &c.gameObject());
  EXPECT_EQ(object.gameObject().GetComponent<InputRedirect>()->target.get(), &c.gameObject());
  EXPECT_EQ(c.gameObject().GetComponent<SpriteAnimationMovement>()->target.get(), &body);
  EXPECT_TRUE(body.simulated);
  EXPECT_EQ(body.position(), glm::vec2(2, 1));
  EXPECT_EQ(c.physicsPosition(), glm::vec2(2, 1));
  RunFrames(1);
  EXPECT_GT(HitsAt({2, 1}), 0);

  // Returning the body must cut each link made at spawn: the owner, the input redirect and the
  // character's own reference. A link left behind would tie the pooled body to a character that no
  // longer uses it.
  InstantiatorUtils::Destroy(c.gameObject());
  EXPECT_FALSE(body.simulated);
  EXPECT_EQ(object.owner.get(), nullptr);
  EXPECT_EQ(object.gameObject().GetComponent<InputRedirect>()->target.get(), nullptr);
  EXPECT_FALSE(c.bodyState().physicsObject);
  EXPECT_EQ(bodyPool->Count(), 1);
  RunFrames(1);
  EXPECT_EQ(HitsAt({2, 1}), 0);

  // The next character takes the same body back out of the pool, where it stands.
  Character& next = Spawn({-3, 0});
  // The same address and an empty pool show that the body was reused and no second one was made.
  // Its position must come from the new spawn point, not from where the last character left it.
  EXPECT_EQ(&BodyOf(next), &body);
  EXPECT_EQ(bodyPool->Count(), 0);
  EXPECT_EQ(body.position(), glm::vec2(-3, 0));
}

// A second loan is an error, since it would lose track of the body already held, while a second
// release is harmless and only logged.
TEST_F(CharacterBody, BorrowingTwiceFailsAndReleasingWithoutABodyOnlyWarns) {
  Character& c = Spawn({0, 0});
  CharacterPhysicsObject* held = c.bodyState().physicsObject.get();
  try {
    // The throw must come before the state is touched, so the body held earlier is still the one
    // referenced below.
    Utils::GetPhysicsObject(c.bodyState());
    FAIL() << "a second body was lent";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("because it already exists"), std::string::npos);
  }
  EXPECT_EQ(c.bodyState().physicsObject.get(), held);

  // This release is the valid one and happens before the log capture starts, so the warning found
  // below can only come from the second call.
  Utils::ReleasePhysicsObject(c.bodyState());
  engine::LogCapture log;
  const glm::vec2 kept = c.bodyState().currentPosition;
  Utils::ReleasePhysicsObject(c.bodyState());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "because it doesn't exit"));
  EXPECT_EQ(c.bodyState().currentPosition, kept);
}

// One integration of a body state with no engine body, dt 0.02.
struct IntegrationCase {
  // The name labels a failing row through SCOPED_TRACE. The fields from velocity to maxFriction
  // are copied into a fresh state, and expected is the velocity after one step.
  const char* name;
  glm::vec2 velocity, force;
  bool forceAdded, controlledKinematic;
  float drag, maxSpeed, maxFriction;
  glm::vec2 expected;
};

// The order of the step shows in the numbers. A force of 50 over 0.02 s adds 1, and drag 1 then
// scales it by exp(-0.02), to about 0.98. At speed 5 with limit 2, friction gives min(5 / 0.02,
// 15) = 15, so the limit becomes 2 + 0.02 * 15 = 2.3. With limit 0, speed 10 falls to 0.3, but
// speed 0.1 gives min(5, 15) = 5 and a limit of 0.1, so it is kept. A controlled kinematic body
// drops its old velocity and moves only by this step's force: 10 * 0.02 = 0.2.
TEST_F(CharacterBody, IntegrationTable) {
  const float dt = 0.02f;
  const float decay = std::exp(-dt);
  const IntegrationCase cases[] = {
      {"drag only", {10, 0}, {}, false, false, 1, 100, 15, {10 * decay, 0}},
      {"force then drag", {0, 0}, {50, 0}, true, false, 1, 100, 15, {1.0f * decay, 0}},
      // The limit lets friction's speed through: maxSpeed + dt * min(speed / dt, maxFriction).
      {"over the limit", {5, 0}, {}, false, false, 0, 2, 15, {2.3f, 0}},
      {"fresh from the pool, fast", {10, 0}, {}, false, false, 0, 0, 15, {0.3f, 0}},
      {"fresh from the pool, slow", {0, 0.1f}, {}, false, false, 0, 0, 15, {0, 0.1f}},
      {"controlled kinematic, no force", {4, 4}, {}, false, true, 0, 100, 15, {0, 0}},
      {"controlled kinematic, target force", {0, 0}, {0, 10}, true, true, 0, 100, 15, {0, 0.2f}},
  };
  // The step length is static state that the system reads, so it has to be set before the direct
  // calls below.
  PhysicsTime::dt = dt;
  for (const IntegrationCase& k : cases) {
    SCOPED_TRACE(k.name);
    CharacterPhysicsRigidbodyState state;
    state.currentVelocity = k.velocity;
    state.forceThisFrame = k.force;
    state.wasForceAdded = k.forceAdded;
    state.isControlledKinematic = k.controlledKinematic;
    state.drag = k.drag;
    state.maxSpeed = k.maxSpeed;
    state.maxFrictionForce = k.maxFriction;
    CharacterPhysicsRigidbodyStateSystem{}.OnUpdateInstance(state);
    EXPECT_NEAR(state.currentVelocity.x, k.expected.x, 1e-5f);
    EXPECT_NEAR(state.currentVelocity.y, k.expected.y, 1e-5f);
    // A force counts for one step only: the step uses it up and clears both the sum and the flag,
    // or the same push would be applied again next time.
    EXPECT_EQ(state.lastVelocity, state.currentVelocity);
    EXPECT_FALSE(state.wasForceAdded);
    EXPECT_EQ(state.forceThisFrame, glm::vec2(0));
    if (k.forceAdded) {
      EXPECT_FALSE(state.isSleeping);
    }
  }
}

// The two kinematic flags differ. Either one makes AddForce do nothing, but the target force still
// gets through to a controlled body and is stopped by the state flag.
TEST_F(CharacterBody, KinematicFlagsRefuseForcesButTheTargetForceStillPushesControlledBodies) {
  CharacterPhysicsRigidbodyState state;
  // The flags are raised one at a time, so each is shown to refuse the force without the other's
  // help.
  state.isStateKinematic = true;
  Utils::AddForce(state, {1, 0});
  state.isStateKinematic = false;
  state.isControlledKinematic = true;
  Utils::AddForce(state, {1, 0});
  EXPECT_FALSE(state.wasForceAdded);
  EXPECT_EQ(state.forceThisFrame, glm::vec2(0));

  Character& c = Spawn({0, 0});
  Utils::SetIsControlledKinematic(c.bodyState(), true);
  EXPECT_EQ(BodyOf(c).bodyType, engine::RigidbodyType2D::Kinematic);
  PullTo(c, {2, 0});
  PhysicsTime::dt = 0.02f;
  auto& force = *c.gameObject().GetComponent<CharacterPhysicsTargetForceFromTargetState>();
  CharacterPhysicsTargetForceSystem{}.OnUpdateInstance(force);
  EXPECT_TRUE(c.bodyState().wasForceAdded);
  EXPECT_GT(c.bodyState().forceThisFrame.x, 0);

  // The state flag goes up before the controlled flag comes down, so the body stays kinematic in
  // between. It turns dynamic only once both flags are clear.
  Utils::SetIsStateKinematic(c.bodyState(), true);
  Utils::SetIsControlledKinematic(c.bodyState(), false);
  // No integration ran after the first push, so its force is still stored. Without this reset the
  // check below would see the old push.
  c.bodyState().wasForceAdded = false;
  c.bodyState().forceThisFrame = {};
  CharacterPhysicsTargetForceSystem{}.OnUpdateInstance(force);
  EXPECT_FALSE(c.bodyState().wasForceAdded);
  EXPECT_EQ(BodyOf(c).bodyType, engine::RigidbodyType2D::Kinematic);
  Utils::SetIsStateKinematic(c.bodyState(), false);
  EXPECT_EQ(BodyOf(c).bodyType, engine::RigidbodyType2D::Dynamic);
}

// Runs the whole chain over frames, from target to force to velocity to position. The low final
// speed shows that the body settles at the point and does not merely pass it.
TEST_F(CharacterBody, TargetForceBringsTheBodyToThePointAndReportsItReached) {
  Character& c = Spawn({0, 0});
  PullTo(c, {3, 1});
  EXPECT_EQ(c.targetState().positionReachState, TargetReachState::TryingToReach);
  RunFrames(150);
  EXPECT_NEAR(c.physicsPosition().x, 3, 0.15f);
  EXPECT_NEAR(c.physicsPosition().y, 1, 0.15f);
  EXPECT_LT(glm::length(c.physicsVelocity()), 0.1f);
  // Refreshes the target state from the final position, so that the reach state read next
  // describes where the body is now.
  CharacterPhysicsTargetStateUtils::UpdatePhysicsTargetState(c);
  EXPECT_EQ(c.targetState().positionReachState, TargetReachState::Reached);
  // The sprite follows the body.
  EXPECT_NEAR(c.visiblePosition().x, 3, 0.2f);
}

// The force walk finds each object's body and target states on it: a disabled target state
// still counts, a destroyed one ends the push, and a disabled force is not walked.
TEST_F(CharacterBody, TargetForceWalkSeesDisabledAndDestroyedCompanions) {
  // Three components of one object. The target pointer dangles once a test destroys that
  // component, so only the body is read from then on.
  struct Pushed {
    CharacterPhysicsTargetForceFromTargetState* force;
    CharacterPhysicsRigidbodyState* body;
    CharacterPhysicsTargetState* target;
  };
  // The sign of targetX gives the expected sign of the force: A is drawn towards +2 and B towards
  // -2, so a mix-up of companions between the two objects would show.
  auto make = [&](const char* name, float targetX) {
    engine::GameObject& o = Make(name);
    Pushed p{&o.AddComponent<CharacterPhysicsTargetForceFromTargetState>(),
             &o.AddComponent<CharacterPhysicsRigidbodyState>(), &o.AddComponent<CharacterPhysicsTargetState>()};
    p.target->targetMode = CharacterMovementTargetMode::Position;
    p.target->targetPosition = {targetX, 0};
    return p;
  };
  const Pushed a = make("A", 2), b = make("B", -2);
  PhysicsTime::dt = 0.02f;
  // Clears both bodies before the walk, because nothing integrates between pushes and a force from
  // the previous round would pass for a new one. It calls OnUpdate, which finds the instances
  // itself, unlike the single-instance call in the other tests.
  auto pushOnce = [&] {
    for (const Pushed& p : {a, b}) {
      p.body->wasForceAdded = false;
      p.body->forceThisFrame = {};
    }
    CharacterPhysicsTargetForceSystem{}.OnUpdate();
  };

  a.target->SetEnabled(false);
  pushOnce();
  EXPECT_TRUE(a.body->wasForceAdded) << "a disabled target state still steers";
  EXPECT_GT(a.body->forceThisFrame.x, 0);
  EXPECT_LT(b.body->forceThisFrame.x, 0);

  b.force->SetEnabled(false);
  // Destroys the component at once, so it is already gone when the next walk looks for it.
  engine::DestroyImmediate(*a.target);
  pushOnce();
  EXPECT_FALSE(a.body->wasForceAdded) << "no target state, no push";
  EXPECT_FALSE(b.body->wasForceAdded) << "a disabled force is not walked";

  b.force->SetEnabled(true);
  pushOnce();
  EXPECT_TRUE(b.body->wasForceAdded);
  EXPECT_FALSE(a.body->wasForceAdded);
}

// In velocity mode the body has no point to stop at. The target has no x part, so x must hardly
// change while y keeps falling.
TEST_F(CharacterBody, TargetVelocityMovesTheBodyThatWay) {
  Character& c = Spawn({0, 0});
  auto& manual = c.targetSettings().manualSettings;
  manual.targetMode = CharacterMovementTargetMode::Velocity;
  manual.targetVelocity = {0, -2};
  CharacterTargetSettingsUtils::UpdateTargetSettingsFromIntent(c.intents(), c.targetSettings());
  CharacterPhysicsTargetStateUtils::UpdatePhysicsTargetState(c);
  RunFrames(60);
  EXPECT_LT(c.physicsPosition().y, -1);
  EXPECT_NEAR(c.physicsPosition().x, 0, 1e-3f);
}

// While collision is off, the wanted layer is only remembered. Layer 2 gives way to the
// no-collision layer, choosing layer 3 changes just the stored value, and switching collision on
// again applies layer 3.
TEST_F(CharacterBody, LayersFollowTheCharacterLayerAndTheCollisionSwitch) {
  Character& c = Spawn({0, 0});
  CharacterPhysicsRigidbodyState& state = c.bodyState();
  const engine::GameObject& body = BodyOf(c).gameObject();
  const int layer1 = engine::Layers::NameToLayer("PHYSICS1");
  const int layer2 = engine::Layers::NameToLayer("PHYSICS2");
  const int layer3 = engine::Layers::NameToLayer("PHYSICS3");
  const int none = engine::Layers::NameToLayer("PHYSICS_NOCOLLISION");
  EXPECT_EQ(body.layer(), layer1);
  Utils::SetPhysicsLayer(state, CharacterPhysicsLayer::Layer2);
  EXPECT_EQ(body.layer(), layer2);
  Utils::SetIsPhysicsColliderEnabled(state, false);
  EXPECT_EQ(body.layer(), none);
  EXPECT_EQ(state.enginePhysicsLayerExcludeNocollision, layer2);
  Utils::SetPhysicsLayer(state, CharacterPhysicsLayer::Layer3);
  EXPECT_EQ(body.layer(), none);
  Utils::SetIsPhysicsColliderEnabled(state, true);
  EXPECT_EQ(body.layer(), layer3);
}

// The bodies start 0.5 apart, though two default radii of 0.8 touch at 1.6. They stay overlapped
// while one has collision off, and separate once it is back on.
TEST_F(CharacterBody, BodiesWithCollisionOffPassThroughEachOther) {
  Character& a = Spawn({0, 0});
  Character& b = Spawn({0.5f, 0});
  Utils::SetIsPhysicsColliderEnabled(b.bodyState(), false);
  RunFrames(3);
  EXPECT_NEAR(b.physicsPosition().x, 0.5f, 1e-3f);
  Utils::SetIsPhysicsColliderEnabled(b.bodyState(), true);
  RunFrames(10);
  EXPECT_GT(glm::length(b.physicsPosition() - a.physicsPosition()), 1.0f);  // pushed apart
}

// The random part is added to the radius, 0.3 + 0.1 = 0.4, and the collider keeps its identity
// through the changes. Negative input ends as radius 0.
TEST_F(CharacterBody, RadiusChangesRebuildTheCircleKeepingItsLayerAndOwner) {
  Character& c = Spawn({0, 0});
  CharacterPhysicsRigidbodyState& state = c.bodyState();
  Radius& radius = c.radiusComponent.ref();
  auto& circle = c.bodyState().physicsObject->effectorTriggerPhysicsObj.ref();
  Utils::SetRadius(state, radius, 0.8f + 1e-7f);  // within the tolerance: nothing
  EXPECT_EQ(radius.value, 0.8f);
  Utils::SetRadius(state, radius, -1);
  EXPECT_EQ(radius.value, 0);
  Utils::SetRadius(state, radius, 0.3f);
  Utils::SetRadiusRandomization(state, radius, 0.1f);
  EXPECT_FLOAT_EQ(circle.radius.get(), 0.4f);
  Utils::SetPhysicsLayer(state, CharacterPhysicsLayer::Layer2);
  RunFrames(1);
  // The point at 0.6 lies inside the old 0.8 circle but outside the new 0.4 one. The point at 0.35
  // is hit only if the random part counts, as 0.3 alone would not reach it.
  EXPECT_EQ(HitsAt({0.6f, 0}), 0);
  engine::Collider2D* hits[4];
  ASSERT_EQ(engine::Physics2D::OverlapPoint({0.35f, 0}, hits), 1);
  EXPECT_EQ(hits[0], &circle);
  EXPECT_FALSE(circle.isTrigger.get());
  EXPECT_EQ(hits[0]->gameObject().layer(), engine::Layers::NameToLayer("PHYSICS2"));
}

// With a body, a velocity write goes to the engine body and the stored velocity stays behind for
// now; without one, the stored value is written directly. An offset has to move body and sprite
// together, and only once.
TEST_F(CharacterBody, VelocityWritesReachTheBodyFirstAndPositionShiftsKeepStoredBodies) {
  Character& c = Spawn({0, 0});
  Utils::SetPhysicsVelocity(c.bodyState(), {1, 2});
  EXPECT_EQ(c.physicsVelocity(), glm::vec2(1, 2));
  EXPECT_EQ(c.bodyState().currentVelocity, glm::vec2(0, 0));
  Utils::MoveByOffset(c.bodyState(), c.outOfScreen.get(), {1, 0});
  EXPECT_EQ(c.physicsPosition(), glm::vec2(1, 0));
  EXPECT_EQ(c.visiblePosition(), glm::vec2(1, 0));
  // The body's object moved once: the next physics steps find the body where it was put.
  RunFrames(2);
  // A shift applied twice would put x near 2. The tolerance leaves room for the small drift from
  // the velocity set above.
  EXPECT_NEAR(c.physicsPosition().x, 1, 0.05f);
  EXPECT_NEAR(c.visiblePosition().x, 1, 0.05f);

  // Without a body the stored state moves, and the next body starts under the sprite.
  InstantiatorUtils::Destroy(c.gameObject());
  // The character is back in its pool with no body, but its state can still be read and changed.
  // The null passed below stands for no out-of-screen component.
  CharacterPhysicsRigidbodyState& stored = c.bodyState();
  const glm::vec2 before = stored.currentPosition;
  Utils::MoveByOffset(stored, nullptr, {0, 2});
  EXPECT_EQ(stored.currentPosition, before + glm::vec2(0, 2));
  Utils::SetPhysicsVelocity(stored, {3, 0});
  EXPECT_EQ(stored.currentVelocity, glm::vec2(3, 0));
  // Unlike an offset, a reset also stops the movement: the velocity of 3 set just before must be
  // gone.
  Utils::ResetPosition(stored, nullptr, {5, 5});
  EXPECT_EQ(stored.currentPosition, glm::vec2(5, 5));
  EXPECT_EQ(stored.currentVelocity, glm::vec2(0, 0));
  EXPECT_EQ(c.visiblePosition(), glm::vec2(5, 5));
}

// A vector of length 5 under limit 1 is scaled by 1/5, from (3, 4) to (0.6, 0.8). The tiny
// vector's square, about 1e-40, is still above zero as a float, so it is clamped; a positive
// epsilon would let it through unchanged.
TEST(CharacterMathUtils, ClampMagnitudeExemptsOnlyTheZeroVector) {
  EXPECT_EQ(CharacterMathUtils::epsilonSqr, 0.0f);
  EXPECT_EQ(CharacterMathUtils::ClampMagnitude({0, 0}, 0), glm::vec2(0, 0));
  EXPECT_EQ(CharacterMathUtils::ClampMagnitude({3, 4}, 10), glm::vec2(3, 4));
  const glm::vec2 clamped = CharacterMathUtils::ClampMagnitude({3, 4}, 1);
  EXPECT_NEAR(clamped.x, 0.6f, 1e-6f);
  EXPECT_NEAR(clamped.y, 0.8f, 1e-6f);
  EXPECT_EQ(CharacterMathUtils::ClampMagnitude({1e-20f, 0}, 0), glm::vec2(0, 0));
}

// The random offset survives a reset while the other fields checked return to their defaults. The
// text has one line break per field, and rfind from position 0 tests only the start of the string.
TEST(CharacterPhysicsRigidbodyState, TextListsThirteenFieldsAndResetKeepsTheRandomOffset) {
  CharacterPhysicsRigidbodyState state;
  state.randomRadiusMultiplier = 0.2f;
  state.maxSpeed = 4;
  state.isSleeping = false;
  state.ResetToDefaults();
  EXPECT_EQ(state.randomRadiusMultiplier, 0.2f);
  EXPECT_EQ(state.maxSpeed, 0);
  EXPECT_TRUE(state.isSleeping);
  const std::string text = state.ToString();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 13);
  EXPECT_EQ(text.rfind("isControlledKinematic: False\n", 0), 0u);
}

}  // namespace
}  // namespace kestrune

namespace kestrune {
namespace {

// Nothing here applies the settings by hand; running frames must do it. The late member spawns
// with the default radius 0.8 after the first frames, so a group that applied its settings just
// once would miss it. The outsider shows that characters outside the group keep their defaults.
TEST_F(CharacterBody, GroupSettingsReachEveryMemberAtEachPhysicsStepAlsoLaterOnes) {
  engine::GameObject& groupObject = Make("Group");
  groupObject.AddComponent<CharacterGroup>();
  auto& radius = groupObject.AddComponent<SetRadius>();
  radius.targetGroupObject = &groupObject;
  radius.radius = 0.4f;
  groupObject.AddComponent<CharacterPhysicsLayerComponent>().physicsLayer = CharacterPhysicsLayer::Layer3;
  groupObject.AddComponent<CharacterSetPhysicsLayerForGroup>().targetGroup = &groupObject;
  Character& early = Spawn({0, 0}, &groupObject);
  RunFrames(2);
  Character& late = Spawn({3, 0}, &groupObject);
  Character& outsider = Spawn({-3, 0});
  RunFrames(2);
  for (Character* c : {&early, &late}) {
    EXPECT_EQ(c->radiusComponent->value, 0.4f);
    EXPECT_EQ(c->bodyState().characterPhysicsLayer, CharacterPhysicsLayer::Layer3);
    EXPECT_EQ(BodyOf(*c).gameObject().layer(), engine::Layers::NameToLayer("PHYSICS3"));
  }
  EXPECT_EQ(outsider.radiusComponent->value, 0.8f);
  EXPECT_EQ(outsider.bodyState().characterPhysicsLayer, CharacterPhysicsLayer::Layer1);
}

}  // namespace
}  // namespace kestrune
