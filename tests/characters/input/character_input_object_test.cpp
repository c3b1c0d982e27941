/*
 * Tests how a character borrows a separate input object from the manager's pool, so that a pointer
 * hitting its box is answered with the character. Switching on takes an object, places it at the
 * character and points its redirect back; switching off returns it and clears the pointer flags.
 * Collider settings choose the box and the source of its rotation, with an override winning over
 * the manager's default. Later tests drive the same switch, override and placement from outside:
 * body moves, sprite move events, talk states, lying down, a disabled manager and physics queries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <glm/gtc/quaternion.hpp>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_player.h"
#include "animation_sound/animation/sprite_animation_player_movement_utils.h"
#include "characters/input/character_input_object.h"
#include "characters/input/character_input_object_state.h"
#include "characters/input/character_input_object_utils.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_lie.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "framework/system/component_fsm.h"
#include "input/handles/input_handle_pipeline.h"
#include "input/handles/input_handle_state.h"
#include "input/schemes/input_state.h"
#include "mechanics/character_parts/talking_object.h"
#include "tests/characters/character_fixture.h"
#include "tests/engine/physics/physics_fixture.h"

namespace kestrune {
namespace {

using Utils = CharacterInputObjectUtils;

// Kids from the walk/run pool, whose template carries the input collider state, with the
// manager's input pool on templates/character_input.json (a 0.6 × 0.9 box, offset 0.45 up).
class CharacterInputColliders : public testing::CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    UseKidAnimations();
  }

  static CharacterInputObjectState& StateOf(const Character& c) { return c.inputObjectState.ref(); }
  // Null while the collider is switched off. InputBody and InputBox dereference the result, so
  // they may be called only while the kid holds an input object.
  static CharacterInputObject* InputOf(const Character& c) { return StateOf(c).inputObject.get(); }
  static engine::Rigidbody2D& InputBody(const Character& c) { return *InputOf(c)->physicsRigidbody(); }
  static engine::BoxCollider2D& InputBox(const Character& c) { return InputOf(c)->inputCollider.ref(); }
  // This component sits on the kid itself, not on the pooled object, so it can still be read after
  // the input object has gone back.
  static InputState& InputStateOf(const Character& c) { return *c.gameObject().GetComponent<InputState>(); }
  // The redirect lives on the input object and leads from a hit collider to the kid. It is null
  // while the object waits in the pool.
  static engine::GameObject* RedirectOf(const CharacterInputObject& input) {
    return input.gameObject().GetComponent<InputRedirect>()->target.get();
  }
};

TEST_F(CharacterInputColliders, APooledKidGetsAnInputObjectAtItsPositionThatPointersFindAsTheKid) {
  Character& kid = Spawn({2, 3});
  ASSERT_NE(InputOf(kid), nullptr);
  const CharacterInputObjectState& state = StateOf(kid);
  ASSERT_NE(manager->defaultInputColliderSettings, nullptr);
  EXPECT_EQ(state.currentColliderSettings, manager->defaultInputColliderSettings);
  EXPECT_EQ(manager->defaultInputColliderSettings->size, glm::vec2(0.6f, 0.9f));
  EXPECT_EQ(InputBox(kid).size.get(), glm::vec2(0.6f, 0.9f));
  EXPECT_EQ(InputBox(kid).offset.get(), glm::vec2(0.0f, 0.45f));
  EXPECT_EQ(InputBody(kid).position(), glm::vec2(2, 3));
  EXPECT_TRUE(InputBody(kid).simulated);
  EXPECT_EQ(InputBody(kid).rotation(), 0.0f);
  EXPECT_EQ(InputOf(kid)->transform().rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(InputOf(kid)->owner.get(), &kid.gameObject());
  EXPECT_EQ(RedirectOf(*InputOf(kid)), &kid.gameObject());
  EXPECT_TRUE(InputStateOf(kid).enabled());

  RunFrames(1);
  std::array<engine::Collider2D*, 4> hits{};
  // The box is 0.9 high with its centre 0.45 above the kid at (2, 3), so it spans y 3.0 to 3.9 and
  // holds this point.
  const int found = engine::Physics2D::OverlapPoint({2.0f, 3.7f}, hits);
  ASSERT_GE(found, 1);
  // The kid's own body circle is hit there too: look for the input box itself.
  const engine::Collider2D* box = nullptr;
  for (int i = 0; i < found; ++i)
    if (hits[static_cast<std::size_t>(i)] == &InputBox(kid)) box = hits[static_cast<std::size_t>(i)];
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(InputHandleUtils::GetInputObject(*box), &kid.gameObject());
}

TEST_F(CharacterInputColliders, SwitchingOffGivesTheObjectBackAndClearsTheInputStateAtOnce) {
  Character& kid = Spawn({0, 0});
  CharacterInputObject& input = *InputOf(kid);
  // Both flags are raised by hand so that the switch-off has something to clear.
  InputStateOf(kid).isOver = InputStateOf(kid).isPressed = true;

  Utils::SetInputColliderEnabled(StateOf(kid), false);
  EXPECT_EQ(InputOf(kid), nullptr);
  // The pool counts waiting objects: 1 after the return, and 0 again once the object is lent out
  // below.
  EXPECT_EQ(inputPool->Count(), 1);
  EXPECT_EQ(input.owner.get(), nullptr);
  EXPECT_EQ(RedirectOf(input), nullptr);
  EXPECT_FALSE(input.physicsRigidbody()->simulated);
  EXPECT_FALSE(InputStateOf(kid).enabled());
  EXPECT_FALSE(InputStateOf(kid).isOver);
  EXPECT_FALSE(InputStateOf(kid).isPressed);

  // The kid moves while it has no input object, so finding the body at (4, 1) proves that lending
  // places it at the current position and not where it was last used.
  kid.transform().SetPosition({4, 1, 0});
  Utils::SetInputColliderEnabled(StateOf(kid), true);
  EXPECT_EQ(InputOf(kid), &input);  // the pooled one, lent again
  EXPECT_EQ(inputPool->Count(), 0);
  EXPECT_EQ(InputBody(kid).position(), glm::vec2(4, 1));
  EXPECT_EQ(RedirectOf(input), &kid.gameObject());
  EXPECT_TRUE(InputStateOf(kid).enabled());
}

TEST_F(CharacterInputColliders, AKidReturningToItsPoolReturnsItsInputObjectAndComesBackWantingOne) {
  Character& kid = Spawn({0, 0});
  CharacterInputObject& input = *InputOf(kid);
  // The override and the sync flag are set to values that differ from a fresh kid's, so that the
  // checks after the respawn can tell a reset from state that was never touched.
  Utils::OverrideInputColliderSettings(StateOf(kid), CharacterStateLie::staticInputColliderSettings);
  StateOf(kid).syncInputTransform = true;
  // Destroying a pooled kid sends it back to its pool, which is why the next Spawn can hand out
  // the same object.
  InstantiatorUtils::Destroy(kid.gameObject());
  EXPECT_EQ(InputOf(kid), nullptr);
  EXPECT_EQ(input.owner.get(), nullptr);
  EXPECT_EQ(inputPool->Count(), 1);
  EXPECT_FALSE(InputStateOf(kid).enabled());

  Character& again = Spawn({1, 1});
  // Has to be an ASSERT: on a brand-new kid the default values checked below would prove nothing
  // about the reset.
  ASSERT_EQ(&again, &kid);  // the pooled kid, reused
  const CharacterInputObjectState& state = StateOf(again);
  EXPECT_EQ(state.overrideColliderSettings, nullptr);
  EXPECT_EQ(state.currentColliderSettings, manager->defaultInputColliderSettings);
  EXPECT_FALSE(state.syncInputTransform);
  EXPECT_EQ(InputOf(again), &input);
  EXPECT_EQ(InputBox(again).size.get(), glm::vec2(0.6f, 0.9f));
}

TEST_F(CharacterInputColliders, OverridingWithTheSameInstanceDoesNothingAndClearingRestoresTheDefault) {
  Character& kid = Spawn({0, 0});
  CharacterInputObjectState& state = StateOf(kid);
  // The same shared pointer is passed both times, and it is this instance that the second override
  // is recognised by.
  const auto lying = CharacterStateLie::staticInputColliderSettings;
  Utils::OverrideInputColliderSettings(state, lying);
  EXPECT_EQ(state.currentColliderSettings, lying);
  EXPECT_EQ(InputBox(kid).size.get(), glm::vec2(4, 5));
  EXPECT_EQ(InputBox(kid).offset.get(), glm::vec2(0, 0));

  // Moved by hand: a second override with the same box must not place it again.
  InputBody(kid).SetPosition({7, 7});
  InputBody(kid).SetRotation(30);
  Utils::OverrideInputColliderSettings(state, lying);
  EXPECT_EQ(InputBody(kid).position(), glm::vec2(7, 7));
  EXPECT_FLOAT_EQ(InputBody(kid).rotation(), 30.0f);

  // Passing null removes the override. The default box is then placed afresh, which undoes the
  // move to (7, 7) and the 30 degree turn made by hand.
  Utils::OverrideInputColliderSettings(state, nullptr);
  EXPECT_EQ(state.overrideColliderSettings, nullptr);
  EXPECT_EQ(state.currentColliderSettings, manager->defaultInputColliderSettings);
  EXPECT_EQ(InputBox(kid).size.get(), glm::vec2(0.6f, 0.9f));
  EXPECT_EQ(InputBody(kid).position(), glm::vec2(0, 0));
  EXPECT_NEAR(InputBody(kid).rotation(), 0.0f, 1e-4f);
}

TEST_F(CharacterInputColliders, InheritedRotationTakesTheFrameAngleOtherwiseTheReferenceRotation) {
  Character& kid = Spawn({0, 0});
  CharacterInputObjectState& state = StateOf(kid);
  SpriteAnimationPlayer& player = kid.animationPlayer.ref();
  kid.animationPlayerDirectionComponent->lookDirectionAngle = 100;

  Utils::OverrideInputColliderSettings(state, CharacterStateLie::staticInputColliderSettings);
  // The expected angle is asked from the same player after the override. The check that it isn't
  // zero matters, because a body that never turned would otherwise pass.
  const float frameAngle = SpriteAnimationPlayerMovementUtils::GetActualAngle(player, true);
  EXPECT_NE(frameAngle, 0.0f);
  EXPECT_NEAR(InputBody(kid).rotation(), frameAngle, 1e-3f);

  // Back on the default settings, the rotation comes from the reference object and no longer from
  // the animation frame.
  Utils::OverrideInputColliderSettings(state, nullptr);
  engine::GameObject& reference = Make("Reference");
  reference.transform().SetRotationZ(40);
  // Setting the reference alone moves nothing; the explicit update below applies its 40 degrees.
  state.rotationReferenceObject = &reference;
  Utils::UpdatePositionAndRotation(state);
  EXPECT_NEAR(InputOf(kid)->transform().rotationZ(), 40.0f, 1e-3f);

  // Without a reference the body is still placed, then the placement fails.
  state.rotationReferenceObject = nullptr;
  kid.transform().SetPosition({3, 0, 0});
  // Position is written before the rotation is worked out, so a caller that catches this exception
  // is left with a moved body: it already stands at (3, 0).
  EXPECT_THROW(Utils::UpdatePositionAndRotation(state), std::runtime_error);
  EXPECT_EQ(InputBody(kid).position(), glm::vec2(3, 0));
}

TEST_F(CharacterInputColliders, BodyOperationsAndSpriteMovesCarryTheInputObjectAlong) {
  Character& kid = Spawn({0, 0});
  // No frames run in this test, so the input body has to follow within each call: first to (5, 2),
  // then by (-1, 1) to (4, 3).
  CharacterPhysicsRigidbodyStateUtils::ResetPosition(kid.bodyState(), nullptr, {5, 2});
  EXPECT_EQ(InputBody(kid).position(), glm::vec2(5, 2));
  CharacterPhysicsRigidbodyStateUtils::MoveByOffset(kid.bodyState(), nullptr, {-1, 1});
  EXPECT_EQ(InputBody(kid).position(), glm::vec2(4, 3));

  // Moving the transform by hand doesn't go through the body operations; here the player's move
  // event is what brings the input body along.
  kid.transform().SetPosition({-2, -2, 0});
  kid.animationPlayer->SendAfterObjectMoveEvent();
  EXPECT_EQ(InputBody(kid).position(), glm::vec2(-2, -2));
  // With this flag on, the same event also writes the input object's transform. The z of 3 shows
  // it, since a 2D body position can't carry one.
  StateOf(kid).syncInputTransform = true;
  kid.transform().SetPosition({1, 2, 3});
  kid.animationPlayer->SendAfterObjectMoveEvent();
  EXPECT_EQ(InputOf(kid)->transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(CharacterInputColliders, TheTalkStateInputSwitchesTheColliderOnAndLeavingItOff) {
  Character& kid = Spawn({0, 0});
  TalkingObject& talking = kid.talkingObject.ref();
  // Switched off first, so that entering Input has to take an object and can't pass on the one
  // from the spawn.
  Utils::SetInputColliderEnabled(StateOf(kid), false);

  talking.SetState(TalkingObject::State::Input);
  EXPECT_NE(InputOf(kid), nullptr);
  EXPECT_TRUE(InputStateOf(kid).enabled());
  // Going straight from Input to another state is enough to give the object back; no frame is
  // needed.
  talking.SetState(TalkingObject::State::Talking);
  EXPECT_EQ(InputOf(kid), nullptr);
  EXPECT_FALSE(StateOf(kid).inputColliderEnabled);

  // Leaving Input ends with the collider off even when it was on before the talk.
  Utils::SetInputColliderEnabled(StateOf(kid), true);
  talking.SetState(TalkingObject::State::Input);
  talking.SetState(TalkingObject::State::Idle);
  EXPECT_EQ(InputOf(kid), nullptr);
  EXPECT_FALSE(InputStateOf(kid).enabled());
}

TEST_F(CharacterInputColliders, LyingDownTakesTheLyingBoxAndGettingUpTheDefault) {
  Character& kid = Spawn({0, 0});
  ComponentFSM& fsm = kid.animationFsm.ref();
  fsm.SetStateByType<CharacterStateLie>();
  // The state change is carried out here without running a frame, so the checks see what entering
  // the state did to the box.
  ComponentFSM::ChangeStateNow(fsm);
  EXPECT_EQ(StateOf(kid).currentColliderSettings, CharacterStateLie::staticInputColliderSettings);
  EXPECT_EQ(InputBox(kid).size.get(), glm::vec2(4, 5));
  fsm.SetStateByType<CharacterStateIdle>();
  ComponentFSM::ChangeStateNow(fsm);
  EXPECT_EQ(StateOf(kid).currentColliderSettings, manager->defaultInputColliderSettings);
  EXPECT_EQ(InputBox(kid).size.get(), glm::vec2(0.6f, 0.9f));
}

TEST_F(CharacterInputColliders, WithoutAManagerReturningWarnsAndTakingIsAnErrorNeverAThrow) {
  Character& kid = Spawn({0, 0});
  CharacterInputObject& input = *InputOf(kid);
  // Only the manager is disabled; the kid still holds its input object, which now has no manager
  // to go back through.
  manager->SetEnabled(false);
  engine::LogCapture log;
  kid.gameObject().SetActive(false);  // as in a scene teardown that took the manager first
  EXPECT_EQ(InputOf(kid), nullptr);
  // Even without a manager the link is cut on both sides and the body stops simulating, so the
  // stray object can't answer for the kid.
  EXPECT_EQ(input.owner.get(), nullptr);
  EXPECT_FALSE(input.physicsRigidbody()->simulated);
  EXPECT_FALSE(InputStateOf(kid).enabled());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no CharacterManager"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

  // An override without a manager is ignored.
  Utils::OverrideInputColliderSettings(StateOf(kid), CharacterStateLie::staticInputColliderSettings);
  EXPECT_EQ(StateOf(kid).overrideColliderSettings, nullptr);

  // The manager is still off, so activation finds no object to take and leaves the input state
  // disabled. The capture held no errors before this point, so the error found below comes from
  // here or from the ignored override.
  kid.gameObject().SetActive(true);
  EXPECT_EQ(InputOf(kid), nullptr);
  EXPECT_FALSE(InputStateOf(kid).enabled());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no CharacterManager is enabled"));
}

// A kid below a group object away from the world origin: its box stands at the kid's place in
// the world, not at its place measured from the group, also after the kid walked and the group
// moved.
TEST_F(CharacterInputColliders, AKidInAGroupAwayFromTheOriginHasItsBoxAtItsWorldPlace) {
  engine::GameObject& group = Make("Group");
  // Far enough from the origin that a mix-up shows: a box placed by local coordinates would be off
  // by (-3, 1.5).
  group.transform().SetPosition({-3, 1.5f, 0});
  Character& kid = Spawn({-2, 1}, &group);
  // Compares the box with the kid's world position as read at the time of the call, then asks the
  // physics world too, so that a body with the right numbers but a stale collider would still
  // fail.
  const auto expectBoxAtKid = [&](const char* when) {
    SCOPED_TRACE(when);
    const glm::vec3 p = kid.transform().position();
    EXPECT_NEAR(InputBody(kid).position().x, p.x, 1e-4f);
    EXPECT_NEAR(InputBody(kid).position().y, p.y, 1e-4f);
    std::array<engine::Collider2D*, 8> hits{};
    // 0.7 above the kid's feet lies inside the default box, which reaches from 0 to 0.9. Only the
    // first `found` entries are searched, as the rest of the array wasn't filled.
    const int found = engine::Physics2D::OverlapPoint({p.x, p.y + 0.7f}, hits);
    EXPECT_NE(std::find(hits.begin(), hits.begin() + found, &InputBox(kid)), hits.begin() + found);
  };
  RunFrames(2);
  expectBoxAtKid("spawned");
  // The velocity isn't taken back, so the kid may still be moving when the group is shifted; the
  // expected place is read anew each time.
  BodyOf(kid).SetVelocity({1, 0});
  RunFrames(30);
  expectBoxAtKid("walked");
  // Shifts the group by (4, -2). The frames that follow give the body and its input box time to
  // catch up.
  group.transform().SetPosition({1, -0.5f, 0});
  RunFrames(30);
  expectBoxAtKid("group moved");
}

TEST_F(CharacterInputColliders, TheInputBoxMeetsNoShapeWhileTriggersSeeTheKidAndPointersFindIt) {
  Character& kid = Spawn({2, 3});
  engine::GameObject& zone = Make("Zone");
  zone.transform().SetPosition({2, 3, 0});
  auto& area = zone.AddComponent<engine::BoxCollider2D>();
  area.size = {4, 4};
  area.isTrigger = true;
  auto& zoneLog = zone.AddComponent<testing::MessageLog>();
  engine::GameObject& body = BodyOf(kid).gameObject();
  auto& bodyLog = body.AddComponent<testing::MessageLog>();
  // Ten frames pass, yet the summaries below name TriggerStay once: repeated messages don't show
  // up in them.
  RunFrames(10);
  const std::string bodyName = body.name();
  // The zone sees the kid's body come in and stay; the body sees the zone and nothing of its own
  // input box, which stands over it.
  EXPECT_EQ(zoneLog.Summary(), "TriggerEnter " + bodyName + ", TriggerStay " + bodyName);
  EXPECT_EQ(bodyLog.Summary(), "TriggerEnter Zone, TriggerStay Zone");
  EXPECT_TRUE(InputBox(kid).inputOnly());
  // Box2D lists a contact once the bounds of two fixtures overlap, even when the shapes don't
  // touch. A count of zero therefore says more than the message logs do: no pair with the input
  // box was taken up at all.
  int boxContacts = 0;
  for (b2Contact* c = engine::PhysicsWorld::Get().world().GetContactList(); c; c = c->GetNext())
    for (b2Fixture* f : {c->GetFixtureA(), c->GetFixtureB()}) boxContacts += engine::ColliderOf(f) == &InputBox(kid);
  EXPECT_EQ(boxContacts, 0);

  // What queries find is unchanged: a finger's point and ray find the box, and the zone's own
  // overlap (the way the trigger collectors look) finds the body and the box.
  const auto holds = [](std::span<engine::Collider2D*> found, const engine::Collider2D* c) {
    return std::find(found.begin(), found.end(), c) != found.end();
  };
  std::array<engine::Collider2D*, 8> hits{};
  EXPECT_TRUE(holds(std::span(hits).first(static_cast<std::size_t>(engine::Physics2D::OverlapPoint({2.0f, 3.7f}, hits))),
                    &InputBox(kid)));
  std::array<engine::RaycastHit2D, 8> rays{};
  // The ray starts at x = 0 and the box's left side is at 1.7, well within the length of 5.
  const int rayCount = engine::Physics2D::Raycast({0.0f, 3.7f}, {1, 0}, 5, rays);
  EXPECT_TRUE(std::any_of(rays.begin(), rays.begin() + rayCount,
                          [&](const engine::RaycastHit2D& hit) { return hit.collider == &InputBox(kid); }));
  // The array still holds hits from the point query, so the span is cut to the new count;
  // otherwise a leftover entry could pass for a find.
  const int inZone = engine::Physics2D::OverlapCollider(area, hits);
  const std::span<engine::Collider2D*> zoneFound = std::span(hits).first(static_cast<std::size_t>(inZone));
  EXPECT_TRUE(holds(zoneFound, &InputBox(kid)));
  EXPECT_TRUE(holds(zoneFound, body.GetComponent<engine::Collider2D>()));
}

}  // namespace
}  // namespace kestrune
