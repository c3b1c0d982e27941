/*
 * Builds small scenes in code, runs each scene script by hand through OnUpdate or OnHit, and reads
 * the result back from talk requests, intents, the animation FSM or the scene angle. Because the
 * tests call the scripts themselves, they decide how many updates happen between two checks. The
 * fixture gives every test a fresh character group, and characters spawned below it become the
 * members a script acts on. Talk callbacks are invoked directly in place of a tap or a finished
 * line, so the greeting is stepped through in the order of its states.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "animation_sound/animation/sprite_animation_movement.h"
#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "characters/movement/move_actions.h"
#include "characters/states/character_state_fall_to_ground.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/component_fsm.h"
#include "geometry/components/motion/direction_2d.h"
#include "input/intents/intent_receiver.h"
#include "mechanics/character_parts/talking_object.h"
#include "scenes/scripts/hi_hello_script.h"
#include "scenes/scripts/leave_if_bool_is_true_script.h"
#include "scenes/scripts/scripts_systems.h"
#include "scenes/scripts/stream_migrate_save_angle_script.h"
#include "scenes/values/bool_value.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

using Request = TalkingObject::TalkRequestType;

// Shares one group object among the helpers and the scripts under test. Scripts are handed the
// object and not the CharacterGroup component, so a test wires a script up with groupObject.
class SceneScriptsTest : public testing::CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    groupObject = &Make("Group");
    group = &groupObject->AddComponent<CharacterGroup>();
  }
  // A character spawned below the group joins it.
  Character& Member(glm::vec2 p) { return Spawn(p, groupObject); }
  // Gives the action of the character's current intent, or null when there is no intent or it
  // carries another action type; a null result does not tell the two apart. The pointer reaches
  // into the intent, so read it before anything replaces that intent.
  template <class Action>
  static const Action* CurrentAction(const Character& c) {
    const auto* intent = dynamic_cast<const CharacterIntent<Action>*>(c.intents().currentIntent().get());
    return intent ? &intent->action : nullptr;
  }

  engine::GameObject* groupObject = nullptr;
  CharacterGroup* group = nullptr;
};

// The greeting waits for both greeters, then asks each once for a tappable line, each bubble on
// its own half of the screen.
TEST_F(SceneScriptsTest, TheGreetingAsksBothGreetersOnceForATappableLine) {
  auto& script = Make("Greeting").AddComponent<UpdatableSceneScript_HiHello>();
  script.groupObject = groupObject;
  Character& first = Member({-2, 0});
  script.OnUpdate();
  EXPECT_EQ(script.state, UpdatableSceneScript_HiHello::State::NotStarted) << "one greeter waits for the other";
  EXPECT_FALSE(first.talkingObject->newRequest);

  Character& second = Member({2, 0});
  script.OnUpdate();
  EXPECT_EQ(script.state, UpdatableSceneScript_HiHello::State::Talking);
  struct Expected {
    Character* who;
    const char* key;
    Rectangle half;
  };
  // The rectangles are x, y, width, height as fractions of the screen: {0, 0, 0.5, 1} is the left
  // half for the first greeter and {0.5, 0, 0.5, 1} the right half for the second.
  for (const Expected& e : {Expected{&first, "talk_hi", {0, 0, 0.5f, 1}}, Expected{&second, "talk_hello", {0.5f, 0, 0.5f, 1}}}) {
    SCOPED_TRACE(e.key);
    const TalkingObject& talking = e.who->talkingObject.ref();
    ASSERT_TRUE(talking.newRequest);
    EXPECT_EQ(talking.newRequest->type, Request::Input);
    EXPECT_EQ(talking.newRequest->text, e.key);
    EXPECT_EQ(talking.bubbleScreenRect, e.half);
    EXPECT_EQ(talking.bubbleScreenRectOffset, glm::vec2(0.7f, 0));
  }

  // Tapping the second's bubble: the first falls silent, the second says its line again.
  TalkingObject::TalkRequest tapped = *second.talkingObject->newRequest;
  // The tapped request was copied first, so its callback can still be called once the original is
  // gone. Clearing both slots means that a request found after the tap must have been set by the
  // tap.
  first.talkingObject->newRequest.reset();
  second.talkingObject->newRequest.reset();
  tapped.onFinished(second.talkingObject.ref());
  ASSERT_TRUE(first.talkingObject->newRequest);
  EXPECT_EQ(first.talkingObject->newRequest->type, Request::DontTalk);
  ASSERT_TRUE(second.talkingObject->newRequest);
  EXPECT_EQ(second.talkingObject->newRequest->type, Request::Talk);
  EXPECT_EQ(second.talkingObject->newRequest->text, "talk_hello");

  // Said: the first walks over to the second, who is the target; the first answers later.
  second.talkingObject->newRequest->onFinished(second.talkingObject.ref());
  // Whoever was tapped becomes the target and the other one the source, so the line still to be
  // said is the first greeter's "talk_hi".
  EXPECT_EQ(script.targetCharacterObject.get(), &second.gameObject());
  EXPECT_EQ(script.sourceCharacterObject.get(), &first.gameObject());
  EXPECT_EQ(script.sourceTalkText, "talk_hi");
  const MoveTargetAction* walk = CurrentAction<MoveTargetAction>(first);
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->targetObject.get(), &second.gameObject());

  // A greeting already under way is not started again.
  script.OnUpdate();
  // Another kind of request may be pending here; only an Input request would mean that the
  // greeting had begun again.
  EXPECT_FALSE(first.talkingObject->newRequest && first.talkingObject->newRequest->type == Request::Input);
}

// The punch knocks the greeter over from under 5 units only.
TEST_F(SceneScriptsTest, ThePunchKnocksOverOnlyFromNearby) {
  UseKidAnimations();
  struct Case {
    float distance;
    bool falls;
  };
  float row = 0;  // each pair on a row of its own, away from the others
  // The pairs at 4.9 and 5 pin the limit as exclusive: a greeter exactly 5 units away stays on its
  // feet.
  for (const Case& test : {Case{1, true}, Case{4.9f, true}, Case{5, false}, Case{8, false}}) {
    SCOPED_TRACE(test.distance);
    row += 4;
    Character& source = Spawn({0, row});
    Character& target = Spawn({test.distance, row});
    RunFrames(1);
    // The one being hit comes first and the puncher second. Both are Character&, so the compiler
    // does not notice swapped arguments.
    UpdatableSceneScript_HiHello::OnHit(target, source);
    auto* fall = target.animationFsm->GetState<CharacterStateFallToGround>();
    ASSERT_NE(fall, nullptr);
    EXPECT_EQ(target.animationFsm->currentState() == fall, test.falls);
    // Out of range, the fall state must not name the puncher either, and the offset multiplier
    // must still be 1; a punch that misses leaves no trace.
    EXPECT_EQ(fall->forceSourceObject.get() == &source.gameObject(), test.falls);
    EXPECT_FLOAT_EQ(target.animationPlayerMovement->offsetMultiplier, test.falls ? 1.5f : 1.0f);
  }
}

// While the bool holds, members with nothing to do walk away from the origin at their highest
// speed; one on the origin gets no speed (no NaN direction).
TEST_F(SceneScriptsTest, LeavingWalksIdleMembersAwayFromTheOrigin) {
  engine::GameObject& flagObject = Make("Flag");
  auto& flag = flagObject.AddComponent<BoolValue>();
  engine::GameObject& sceneObject = Make("Scene");
  sceneObject.AddComponent<SceneState_Angle>();
  engine::GameObject& scriptObject = Make("Leave");
  auto& script = scriptObject.AddComponent<UpdatableSceneScript_LeaveIfBoolIsTrue>();
  script.boolValueObject = &flagObject;
  script.targetObject = groupObject;
  // The scene is reached through a reference on the script's own object, so this component has to
  // sit beside the script and not on the group.
  scriptObject.AddComponent<GameSceneReference>().sceneObject = &sceneObject;
  // 3, 4 and 5 make a right triangle, so the direction away from the origin is exactly (3/5, 4/5)
  // = (0.6, 0.8), as checked below.
  Character& right = Member({3, 4});
  Character& centre = Member({0, 0});
  Character& busy = Member({-2, 0});
  // The test keeps its own shared pointer so that it can later check for the very same intent, not
  // just one of the same type.
  auto keep = std::make_shared<CharacterIntent<MoveTargetAction>>();
  busy.intents().Do(keep);

  script.OnUpdate();
  EXPECT_EQ(CurrentAction<MoveDirectionAction>(right), nullptr) << "the bool is false";

  flag.isTrue = true;
  script.OnUpdate();
  const MoveDirectionAction* away = CurrentAction<MoveDirectionAction>(right);
  ASSERT_NE(away, nullptr);
  // The speed itself is not fixed by this test; dividing by it leaves the direction. It must be
  // above 0 before the divisions mean anything.
  const float speed = glm::length(away->targetVelocity);
  EXPECT_GT(speed, 0);
  EXPECT_NEAR(away->targetVelocity.x / speed, 0.6f, 1e-5f);
  EXPECT_NEAR(away->targetVelocity.y / speed, 0.8f, 1e-5f);
  // The member on the origin does get an intent, with zero velocity. Normalising a zero vector
  // would give NaN, which compares unequal to 0 and would fail the check.
  const MoveDirectionAction* still = CurrentAction<MoveDirectionAction>(centre);
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->targetVelocity, glm::vec2(0));
  EXPECT_EQ(busy.intents().currentIntent(), keep) << "a member with an intent keeps it";
}

// The scene angle follows the stream with more runners; equal counts leave it as it is.
TEST_F(SceneScriptsTest, StreamAngleFollowsTheBusierStream) {
  engine::GameObject& sceneObject = Make("Scene");
  // 33 is the angle of neither stream (0 and -90 degrees), so finding it after the first update
  // shows that a tie wrote nothing.
  sceneObject.AddComponent<SceneState_Angle>().angle = 33;
  engine::GameObject& one = Make("One");
  one.AddComponent<Direction2D>().direction = {1, 0};
  engine::GameObject& two = Make("Two");
  two.AddComponent<Direction2D>().direction = {0, -1};
  engine::GameObject& scriptObject = Make("Angle");
  auto& script = scriptObject.AddComponent<UpdatableSceneScript_StreamMigrateSaveAngle>();
  // One object serves as both the group and the holder of its direction, so the runners are
  // created straight below it.
  script.group1Object = script.group1DirectionObject = &one;
  script.group2Object = script.group2DirectionObject = &two;
  scriptObject.AddComponent<GameSceneReference>().sceneObject = &sceneObject;
  auto children = [](engine::GameObject& parent, int n) {
    for (int i = 0; i < n; ++i) engine::GameObject::Create("Runner", parent);
  };
  children(one, 3);
  children(two, 3);
  script.OnUpdate();
  EXPECT_EQ(SceneState_AngleUtils::GetAngle(sceneObject), 33.0f);
  // The counts add up over the test: 3 and 3 is a tie, then 3 and 5 picks (0, -1) at -90 degrees,
  // then 7 and 5 picks (1, 0) at 0 degrees.
  children(two, 2);
  script.OnUpdate();
  EXPECT_NEAR(SceneState_AngleUtils::GetAngle(sceneObject), -90.0f, 1e-4f) << "3 and 5: group 2's direction";
  children(one, 4);
  script.OnUpdate();
  EXPECT_NEAR(SceneState_AngleUtils::GetAngle(sceneObject), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace kestrune
