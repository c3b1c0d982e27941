/*
 * Puts one spawned character into its animation states and checks what a state leaves behind: the
 * playing clip, the clip queue, the kinematic flag, the look angle and the next state. Enter makes
 * a state current at once, while a change that the state itself asks for stays pending until
 * ApplyRequest. The tests end a clip by calling its finish callback by hand, so no animation time
 * has to pass. Which clips get queued often depends on the state left before, so the order of
 * Enter calls matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_player.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "characters/entity/character_actions.h"
#include "characters/entity/punchable.h"
#include "characters/movement/move_actions.h"
#include "characters/states/character_state_fall_to_ground.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_lie.h"
#include "characters/states/character_state_manager.h"
#include "characters/states/character_state_punching.h"
#include "characters/states/character_state_sitting.h"
#include "characters/states/character_state_talking.h"
#include "characters/states/character_state_utils.h"
#include "input/intents/intent_receiver.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

using Player = SpriteAnimationPlayerUtils;

// A running game whose manager holds the kid's animations, one variant per kind.
class CharacterStates : public testing::CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    UseKidAnimations();
    kid = &Spawn({0, 0});
  }

  static SpriteAnimationRef Anim(const std::string& name) { return KidAnimation(name); }
  // The file names of the queued animations, in order.
  std::vector<std::string> Queue() const {
    std::vector<std::string> names;
    for (const auto& item : player().animQueue) names.push_back(Name(item.animation));
    return names;
  }
  // Cuts the folder and the last five characters, a dot and four letters, off the path: for
  // "a/sit.abcd" the slash is at 1 and the size is 10, so substr(2, 3) gives "sit". A file name
  // shorter than five characters would wrap the unsigned count and come back whole.
  static std::string Name(const SpriteAnimationRef& anim) {
    if (!anim) return "none";
    const std::string& path = anim.path();
    return path.substr(path.rfind('/') + 1, path.size() - path.rfind('/') - 6);
  }
  std::string Current() const { return Name(player().currentAnim); }

  // Changes state without waiting for a frame and returns the machine's own instance of T. A
  // request that T makes while being entered is not applied here; it shows in nextState.
  template <class T>
  T& Enter() {
    fsm().SetStateByType<T>();
    ComponentFSM::ChangeStateNow(fsm());
    return *fsm().GetState<T>();
  }
  // Applies what the state asked for, as the frame's state change does.
  void ApplyRequest() { ComponentFSM::ChangeStateNow(fsm()); }
  // With nothing pending nextState equals currentState, so this is also true for a state that is
  // merely current; it proves a request only for a T other than the current state.
  template <class T>
  bool Requested() const {
    return fsm().nextState() == fsm().GetState<T>();
  }
  template <class T>
  bool IsCurrent() const {
    return fsm().currentState() == fsm().GetState<T>();
  }
  template <class A>
  void Intend() {
    kid->intents().Do(std::make_shared<CharacterIntent<A>>());
  }

  SpriteAnimationPlayer& player() const { return kid->animationPlayer.ref(); }
  ComponentFSM& fsm() const { return kid->animationFsm.ref(); }
  CharacterPhysicsRigidbodyState& body() const { return kid->bodyState(); }
  float& lookAngle() const { return kid->animationPlayerDirectionComponent.ref().lookDirectionAngle; }

  Character* kid = nullptr;
};

// Entering Idle looks at how the queue ends. With sit playing and sit_to_stand, stand queued, the
// character is already getting up, so the clips stay and isIdle is false; with an empty queue
// stand replaces sit at once and isIdle is true.
TEST_F(CharacterStates, IdleLetsAQueueEndingInStandFinishAndReplacesAnyOther) {
  struct Case {
    const char* name;
    std::vector<const char*> queued;  // after the current animation
    bool useFriction;
    const char* current;
    std::vector<std::string> queue;
    bool isIdle;
    float friction;
  };
  const Case cases[] = {
      {"getting up", {"sit_to_stand", "stand"}, true, "sit", {"sit_to_stand", "stand"}, false, 15},
      {"sitting", {}, true, "stand", {}, true, 15},
      {"sitting without friction", {}, false, "stand", {}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings->useFriction = c.useFriction;
    // Leaves the previous case's state before the clips are set up. Leaving Idle changes the
    // animation itself, so doing this after ClearAndPlay would spoil the starting clip.
    fsm().SetNextState(nullptr);
    ApplyRequest();
    CharacterPhysicsRigidbodyStateUtils::SetIsStateKinematic(body(), true);
    Player::ClearAndPlay(player(), Anim("sit"));
    for (const char* name : c.queued) Player::AddToQueue(player(), Anim(name));
    Enter<CharacterStateIdle>();
    EXPECT_EQ(Current(), c.current);
    EXPECT_EQ(Queue(), c.queue);
    EXPECT_EQ(kid->stateManager->isIdle, c.isIdle);
    EXPECT_FALSE(body().isStateKinematic);
    EXPECT_EQ(body().maxFrictionForce, c.friction);
  }
}

// Leaving Idle overwrites the lie clip set here. Sitting therefore starts from standing and plays
// stand_to_sit with sit queued, instead of putting sit behind lie.
TEST_F(CharacterStates, LeavingIdleStandsUpSoSittingSitsDownFromStanding) {
  Enter<CharacterStateIdle>();
  Player::ClearAndPlay(player(), Anim("lie"));
  Enter<CharacterStateSitting>();
  EXPECT_EQ(Current(), "stand_to_sit");
  EXPECT_EQ(Queue(), std::vector<std::string>{"sit"});
  EXPECT_TRUE(body().isStateKinematic);
}

TEST_F(CharacterStates, SittingPlacedDirectlySitsAtOnceAndAfterOtherStatesSitsAfterTheQueue) {
  CharacterStateUtils::ResetWithState<CharacterStateSitting>(*kid);
  EXPECT_EQ(Current(), "sit");
  EXPECT_TRUE(Queue().empty());

  Enter<CharacterStateFallToGround>();  // leaves the animation alone when it exits
  Player::ClearAndPlay(player(), Anim("lie_to_sit"));
  Enter<CharacterStateSitting>();
  EXPECT_EQ(Current(), "lie_to_sit");
  EXPECT_EQ(Queue(), std::vector<std::string>{"sit"});
}

TEST_F(CharacterStates, PunchWithoutAPunchableTargetFinishesThePunchAndGoesBackToIdle) {
  engine::GameObject& plain = Make("Plain");
  plain.transform().SetPosition({0, 3, 0});
  struct Case {
    const char* name;
    bool punch;
    engine::GameObject* target;
  };
  const Case cases[] = {{"no target", true, nullptr}, {"not punchable", true, &plain}, {"no punch intent", false, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kid->intents().ResetForPooling();
    if (c.punch) {
      auto intent = std::make_shared<CharacterIntent<PunchAction>>();
      intent->action.punchTargetObject = c.target;
      kid->intents().Do(intent);
    } else {
      Intend<SitAction>();
    }
    // An arbitrary angle that no turn towards plain, at 90 degrees, would produce; finding it
    // again shows that the character did not turn.
    lookAngle() = 123;
    Enter<CharacterStatePunching>();
    // Compares two booleans: a punch intent must be finished and gone, while the sit intent of the
    // last case, which is not a punch, must still be there.
    EXPECT_EQ(kid->intents().currentIntent() == nullptr, c.punch);
    EXPECT_TRUE(Requested<CharacterStateIdle>());
    EXPECT_EQ(lookAngle(), 123);
    ApplyRequest();
    EXPECT_TRUE(IsCurrent<CharacterStateIdle>());
  }
}

TEST_F(CharacterStates, PunchTurnsToAPunchableTargetAndQueuesTheHit) {
  engine::GameObject& target = Make("Target");
  target.AddComponent<Punchable>();
  target.transform().SetPosition({0, 3, 0});
  bool punched = false;
  auto intent = std::make_shared<CharacterIntent<PunchAction>>();
  intent->action.punchTargetObject = &target;
  intent->action.onPunch = [&](Character&, const PunchAction&) { punched = true; };
  kid->intents().Do(intent);
  CharacterStatePunching& punching = Enter<CharacterStatePunching>();
  EXPECT_NEAR(lookAngle(), 90, 1e-4);
  EXPECT_EQ(Current(), "stand_to_hit");
  // A clip started from the queue stays at its front while it plays, so stand_to_hit is both the
  // current clip and the first queued one.
  EXPECT_EQ(Queue(), (std::vector<std::string>{"stand_to_hit", "hit_to_stand"}));
  EXPECT_EQ(player().endMode, SpriteAnimationPlayer::EndMode::Clear);
  EXPECT_TRUE(body().isStateKinematic);
  EXPECT_EQ(fsm().nextState(), fsm().currentState());
  EXPECT_EQ(kid->intents().currentIntent(), intent);
  PunchAction action = punching.currentAction();
  EXPECT_EQ(action.punchTargetObject.get(), &target);
  ASSERT_TRUE(action.onPunch);
  action.onPunch(*kid, action);
  EXPECT_TRUE(punched);
}

// The clips queued depend on the state before: after Sitting sit_to_lie comes first, after Idle
// stand_to_sit and sit come before that, and in the other cases lie plays at once. Only the fall
// gives a minimum lie time, 2 instead of 0.
TEST_F(CharacterStates, LieLiesDownTheWayThePreviousStateLeftIt) {
  struct Case {
    const char* name;
    std::function<void()> previous;
    std::vector<std::string> queue;
    float minLieTime;
  };
  const Case cases[] = {
      {"no state", nullptr, {"lie"}, 0},
      {"knocked over", [this] { Enter<CharacterStateFallToGround>(); }, {"lie"}, 2},
      {"sitting", [this] { Enter<CharacterStateSitting>(); }, {"sit_to_lie", "lie"}, 0},
      {"standing", [this] { Enter<CharacterStateIdle>(); }, {"stand_to_sit", "sit", "sit_to_lie", "lie"}, 0},
      {"talking", [this] { Enter<CharacterStateTalking>(); }, {"lie"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fsm().SetNextState(nullptr);
    ApplyRequest();
    if (c.previous) c.previous();
    // Paused on purpose, so that isPlaying being true afterwards proves that Lie set the player
    // going again.
    player().isPlaying = false;
    CharacterStateLie& lie = Enter<CharacterStateLie>();
    EXPECT_EQ(Queue(), c.queue);
    EXPECT_EQ(Current(), c.queue.front());
    EXPECT_EQ(lie.minLieTime, c.minLieTime);
    EXPECT_FALSE(lie.isFinishing);
    EXPECT_TRUE(player().isPlaying);
    EXPECT_TRUE(body().isStateKinematic);
    EXPECT_TRUE(player().animQueue.back().onFinished);
  }
}

TEST_F(CharacterStates, LyingInputBoxIsCentredFourByFiveAndTurnsWithTheSprite) {
  const CharacterInputColliderSettings& box = *CharacterStateLie::staticInputColliderSettings;
  EXPECT_EQ(box.offset, glm::vec2(0, 0));
  EXPECT_EQ(box.size, glm::vec2(4, 5));
  EXPECT_TRUE(box.inheritRotation);
}

// No intent or a LieAction keeps the character down; a move starts the way up. Idle is requested
// only by the callback of the last queued clip, so Lie stays current until stand has ended.
TEST_F(CharacterStates, CheckLieIntentKeepsALieIntentDownAndGetsUpForOthers) {
  CharacterStateLie& lie = Enter<CharacterStateLie>();
  player().animQueue.back().onFinished();  // the lie animation ends: frozen on its frame
  EXPECT_FALSE(player().isPlaying);

  CharacterStateLieUtils::CheckLieIntent(*kid);  // no intent
  Intend<LieAction>();
  CharacterStateLieUtils::CheckLieIntent(*kid);
  EXPECT_EQ(Queue(), std::vector<std::string>{"lie"});
  EXPECT_FALSE(player().isPlaying);
  EXPECT_FALSE(lie.isFinishing);
  EXPECT_EQ(fsm().nextState(), fsm().currentState());

  Intend<MoveTargetAction>();
  CharacterStateLieUtils::CheckLieIntent(*kid);
  // The finished lie is still at the front because its callback was called without the player
  // moving on; the way up is appended behind it.
  const std::vector<std::string> getUp{"lie", "lie_to_sit", "sit", "sit_to_stand", "stand"};
  EXPECT_EQ(Queue(), getUp);
  EXPECT_TRUE(player().isPlaying);
  EXPECT_TRUE(lie.isFinishing);
  CharacterStateLieUtils::CheckLieIntent(*kid);  // already getting up
  EXPECT_EQ(Queue(), getUp);
  player().animQueue.front().onFinished();  // a late end of the lie no longer freezes it
  EXPECT_TRUE(player().isPlaying);
  EXPECT_EQ(fsm().nextState(), fsm().currentState());
  player().animQueue.back().onFinished();
  EXPECT_TRUE(Requested<CharacterStateIdle>());
  ApplyRequest();
  EXPECT_TRUE(IsCurrent<CharacterStateIdle>());
}

// Unlike getting up, sitting requests its state at once: the check queues only lie_to_sit, and
// Sitting appends sit itself when it is entered.
TEST_F(CharacterStates, CheckLieIntentWithASitIntentSitsUpAndSits) {
  Enter<CharacterStateLie>();
  player().animQueue.back().onFinished();
  Intend<SitAction>();
  CharacterStateLieUtils::CheckLieIntent(*kid);
  EXPECT_EQ(Queue(), (std::vector<std::string>{"lie", "lie_to_sit"}));
  EXPECT_TRUE(player().isPlaying);
  EXPECT_TRUE(Requested<CharacterStateSitting>());
  ApplyRequest();
  EXPECT_EQ(Queue(), (std::vector<std::string>{"lie", "lie_to_sit", "sit"}));
}

TEST_F(CharacterStates, CheckLieIntentOutsideLieIsAnError) {
  Enter<CharacterStateIdle>();
  Intend<SitAction>();
  EXPECT_THROW(CharacterStateLieUtils::CheckLieIntent(*kid), std::logic_error);
}

TEST_F(CharacterStates, KnockedOverFromTheLeftFallsFacingRightAndEndsFacingLeft) {
  engine::GameObject& source = Make("Ball");
  source.transform().SetPosition({-2, 0, 0});
  lookAngle() = 270;
  CharacterStateFallToGround& fall = *fsm().GetState<CharacterStateFallToGround>();
  // Has to be set before the state is entered, which is when the direction is worked out: the ball
  // at x = -2 pushes the character at 0 to the right, angle 0.
  fall.forceSourceObject = &source;
  Enter<CharacterStateFallToGround>();
  EXPECT_NEAR(lookAngle(), 0, 1e-4);
  EXPECT_EQ(Current(), "knockover");
  EXPECT_TRUE(Queue().empty());
  EXPECT_EQ(player().endMode, SpriteAnimationPlayer::EndMode::Clear);
  EXPECT_TRUE(body().isStateKinematic);

  ASSERT_TRUE(player().onFinishCurrentAnim);
  // The knockover clip plays with an empty queue, so its end is reported through
  // onFinishCurrentAnim and not through a queued item. The callback turns the character around and
  // asks for Lie.
  player().onFinishCurrentAnim();
  EXPECT_LT(kid->animationPlayerDirectionComponent->lookDirVector().x, -0.999f);
  EXPECT_TRUE(Requested<CharacterStateLie>());
  ApplyRequest();
  EXPECT_EQ(fall.forceSourceObject.get(), nullptr);
  EXPECT_EQ(fsm().GetState<CharacterStateLie>()->minLieTime, 2);
}

// Idle leaves a running stand+boil alone, so the plain stand checked at the end must come from
// Talking's own exit.
TEST_F(CharacterStates, TalkingWobblesAndStandsStillWhenItEnds) {
  CharacterPhysicsRigidbodyStateUtils::SetIsStateKinematic(body(), true);
  Enter<CharacterStateTalking>();
  EXPECT_EQ(Current(), "stand+boil");
  EXPECT_FALSE(body().isStateKinematic);
  Enter<CharacterStateIdle>();  // the wobble shares the stand's base name: Idle keeps what it finds
  EXPECT_EQ(Current(), "stand");
}

// With the manager disabled, leaving Talking must not throw, and the wobble clip stays current
// instead of giving way to stand.
TEST_F(CharacterStates, TalkingEndsQuietlyWhenTheSceneHasNoManagerLeft) {
  Enter<CharacterStateTalking>();
  manager->SetEnabled(false);
  fsm().SetNextState(nullptr);
  EXPECT_NO_THROW(ApplyRequest());
  EXPECT_EQ(fsm().currentState(), nullptr);
  EXPECT_EQ(Current(), "stand+boil");
}

}  // namespace
}  // namespace kestrune
