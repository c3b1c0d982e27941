#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_player.h"
#include "animation_sound/sound/saturated_sound_manager_list.h"
#include "animation_sound/sound/saturated_sound_player.h"
#include "characters/entity/character_actions.h"
#include "characters/movement/character_movement_settings_manager.h"
#include "characters/movement/character_physics_target_state.h"
#include "characters/movement/character_visual_target_state.h"
#include "characters/movement/move_actions.h"
#include "characters/movement/step_sequence_collection.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_lie.h"
#include "characters/states/character_state_manager.h"
#include "characters/states/character_state_punching.h"
#include "characters/states/character_state_sitting.h"
#include "characters/states/character_state_talking.h"
#include "characters/states/character_state_utils.h"
#include "characters/states/character_state_walk_run.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/platform/log.h"
#include "input/handles/input_event.h"
#include "input/schemes/input_feedback.h"
#include "input/schemes/input_state.h"
#include "input/intents/intent_receiver.h"
#include "mechanics/character_parts/talking_object.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

// Kids started in Idle as a spawn starts them, in a running game at 60 frames per second.
class CharacterStateMachine : public testing::CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    UseKidAnimations();
  }
  Character& Kid(glm::vec2 p) {
    Character& c = Spawn(p);
    CharacterStateUtils::ResetWithState<CharacterStateIdle>(c);
    return c;
  }
  template <class T>
  static bool In(const Character& c) {
    return dynamic_cast<T*>(c.animationFsm->currentState()) != nullptr;
  }
  template <class A>
  static std::shared_ptr<CharacterIntent<A>> Do(Character& c, A action = {}) {
    auto intent = std::make_shared<CharacterIntent<A>>();
    intent->action = std::move(action);
    c.intents().Do(intent);
    return intent;
  }
  static MoveTargetAction To(glm::vec2 p, bool keepFollowing = false) {
    MoveTargetAction a;
    a.targetOffset = p;
    a.keepFollowing = keepFollowing;
    return a;
  }
  // Runs frames until the condition holds, at most `limit`; whether it came to hold.
  template <class F>
  bool RunUntil(F&& condition, int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      RunFrames(1);
    }
    return condition();
  }
  float MinMove() { return StepSequenceCollectionUtils::GetMinMoveDist(*settings->steps); }
};

TEST_F(CharacterStateMachine, AWalkEndsInIdleAtTheTargetAndFinishesTheMoveIntent) {
  Character& c = Kid({0, 0});
  Do(c, To({4, 1}));
  ASSERT_TRUE(RunUntil([&] { return In<CharacterStateWalkRun>(c); }, 30));
  ASSERT_TRUE(RunUntil([&] { return In<CharacterStateIdle>(c) && !c.intents().currentIntent(); }));
  EXPECT_LT(glm::length(c.visiblePosition() - glm::vec2(4, 1)), MinMove() + 0.1f);
  EXPECT_LT(glm::length(c.physicsPosition() - glm::vec2(4, 1)), MinMove() + 0.15f);
  RunFrames(30);
  EXPECT_TRUE(In<CharacterStateIdle>(c));  // and stays
  EXPECT_TRUE(c.stateManager->isIdle);
}

// A wall between the kid and its target: the walk comes no nearer, gives the target up and
// stands, its body held where it stood; a target elsewhere starts a walk again.
// Left alone, kids stand in their standing loop: the shown frame changes while they stay idle,
// and a row set up in one frame does not show the same frame throughout. Leaving the loop for a
// walk starts as promptly as from a still stand.
TEST_F(CharacterStateMachine, StandingKidsBreatheOutOfStepAndStillSetOffAtOnce) {
  std::vector<Character*> row;
  for (int i = 0; i < 4; ++i) row.push_back(&Kid({1.5f * i, 0}));
  RunFrames(40);  // past the first time through the loop the template starts with
  auto drawn = [](const Character& c) { return c.animationPlayer->currentFrame; };
  std::vector<std::set<const void*>> shown(row.size());
  bool outOfStep = false;
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames(1);
    for (std::size_t k = 0; k < row.size(); ++k) {
      ASSERT_TRUE(In<CharacterStateIdle>(*row[k]));
      ASSERT_TRUE(row[k]->stateManager->isIdle);
      ASSERT_NE(drawn(*row[k]), nullptr);
      shown[k].insert(drawn(*row[k]));
      outOfStep |= drawn(*row[k]) != drawn(*row.front());
    }
  }
  for (const auto& sprites : shown) EXPECT_GE(sprites.size(), 2u);
  EXPECT_TRUE(outOfStep);
  EXPECT_GT(row.front()->stateManager->idleTime, 0.9f);  // breathing still counts as standing still

  Do(*row.front(), To({1, -2}));
  ASSERT_TRUE(RunUntil([&] { return In<CharacterStateWalkRun>(*row.front()); }, 8));
}

TEST_F(CharacterStateMachine, AWalkThatComesNoNearerGivesTheTargetUpAndStands) {
  engine::GameObject& wall = Make("Wall");
  wall.transform().SetPosition({2, 0, 0});
  wall.SetLayer(8);
  wall.AddComponent<engine::BoxCollider2D>().size = glm::vec2(0.5f, 6);
  Character& c = Kid({0, 0});
  Do(c, To({4, 0}));
  ASSERT_TRUE(RunUntil([&] { return In<CharacterStateWalkRun>(c); }, 30));
  // Against the wall within about a second, two more without coming nearer, then the slow-down.
  ASSERT_TRUE(RunUntil([&] { return In<CharacterStateIdle>(c) && c.stateManager->isIdle; }, 360));
  const CharacterPhysicsTargetState& t = c.targetState();
  EXPECT_TRUE(t.hasBlockedTarget);
  EXPECT_LT(c.physicsPosition().x, 2);
  EXPECT_NEAR(glm::length(t.targetPosition - c.physicsPosition()), 0, MinMove());
  ASSERT_NE(c.intents().currentIntent(), nullptr);  // the move is not done, only given up
  RunFrames(180);
  EXPECT_TRUE(In<CharacterStateIdle>(c));  // and it stays so
  EXPECT_LT(glm::length(c.visiblePosition() - c.physicsPosition()), MinMove() + 0.05f);

  Do(c, To({0, 3}));
  ASSERT_TRUE(RunUntil([&] { return In<CharacterStateWalkRun>(c); }, 30));
  EXPECT_FALSE(c.targetState().hasBlockedTarget);
  ASSERT_TRUE(RunUntil([&] { return In<CharacterStateIdle>(c) && !c.intents().currentIntent(); }));
  EXPECT_LT(glm::length(c.physicsPosition() - glm::vec2(0, 3)), MinMove() + 0.15f);
}

TEST_F(CharacterStateMachine, FarTargetsAreRunNearOnesWalked) {
  Character& near = Kid({0, 3});
  Character& far = Kid({0, -3});
  Do(near, To({1.2f, 3}));
  Do(far, To({12, -3}));
  RunFrames(90);
  auto& nearWalk = *near.animationFsm->GetState<CharacterStateWalkRun>();
  auto& farWalk = *far.animationFsm->GetState<CharacterStateWalkRun>();
  const auto& gaits = settings->steps->stepSequences;
  EXPECT_EQ(nearWalk.activeSequence, gaits[0]);  // the walk
  EXPECT_EQ(farWalk.activeSequence, gaits[1]);   // the run
}

TEST_F(CharacterStateMachine, KeepFollowingLeavesTheIntentCurrentAtTheTarget) {
  Character& c = Kid({0, 0});
  auto intent = Do(c, To({1.5f, 0}, /*keepFollowing=*/true));
  ASSERT_TRUE(RunUntil([&] { return In<CharacterStateWalkRun>(c); }, 30));
  ASSERT_TRUE(RunUntil([&] { return In<CharacterStateIdle>(c); }));
  RunFrames(60);
  EXPECT_EQ(c.intents().currentIntent(), intent);
}

TEST_F(CharacterStateMachine, AnIntentWhileWalkingWaitsForIdle) {
  Character& c = Kid({0, 0});
  Do(c, To({3, 0}));
  ASSERT_TRUE(RunUntil([&] { return In<CharacterStateWalkRun>(c); }, 30));
  // The sit replaces the move at once, but the walk first comes to its end in Idle.
  c.intents().Do(std::make_shared<CharacterIntent<SitAction>>());
  RunFrames(2);
  EXPECT_TRUE(In<CharacterStateWalkRun>(c));
  ASSERT_TRUE(RunUntil([&] { return In<CharacterStateSitting>(c); }));
  EXPECT_GT(c.visiblePosition().x, 0.0f);
}

TEST_F(CharacterStateMachine, LieCycleFromIdleAndBackUpForAMove) {
  Character& c = Kid({0, 0});
  Do<LieAction>(c);
  ASSERT_TRUE(RunUntil([&] { return In<CharacterStateLie>(c); }, 30));
  // The lie intent ends when the lie animation has played; the kid stays down, frozen.
  ASSERT_TRUE(RunUntil([&] { return !c.intents().currentIntent(); }));
  RunFrames(30);
  EXPECT_TRUE(In<CharacterStateLie>(c));
  EXPECT_FALSE(c.animationPlayer->isPlaying);
  Do<LieAction>(c);  // sent again: nothing changes
  RunFrames(30);
  EXPECT_FALSE(c.animationFsm->GetState<CharacterStateLie>()->isFinishing);

  c.intents().FinishCurrentIntent();
  Do(c, To({2, 0}));
  EXPECT_TRUE(c.animationFsm->GetState<CharacterStateLie>()->isFinishing);  // getting up
  ASSERT_TRUE(RunUntil([&] { return In<CharacterStateWalkRun>(c); }));
  ASSERT_TRUE(RunUntil([&] { return In<CharacterStateIdle>(c) && !c.intents().currentIntent(); }));
}

TEST_F(CharacterStateMachine, PunchWithoutATargetEndsInIdleAndFinishesTheIntent) {
  Character& c = Kid({0, 0});
  const float angle = c.animationPlayerDirection()->lookDirectionAngle;
  Do<PunchAction>(c);
  RunFrames(20);
  EXPECT_TRUE(In<CharacterStateIdle>(c));
  EXPECT_FALSE(c.intents().currentIntent());
  EXPECT_EQ(c.animationPlayerDirection()->lookDirectionAngle, angle);
}

TEST_F(CharacterStateMachine, ASitIntentWhileSittingAtTheTargetIsFinishedAtOnce) {
  Character& c = Kid({0, 0});
  Do<SitAction>(c);
  ASSERT_TRUE(RunUntil([&] { return In<CharacterStateSitting>(c); }, 30));
  ASSERT_TRUE(RunUntil([&] { return !c.intents().currentIntent(); }));
  auto again = Do<SitAction>(c);
  EXPECT_FALSE(c.intents().currentIntent());
  RunFrames(30);
  EXPECT_TRUE(In<CharacterStateSitting>(c));
}

TEST_F(CharacterStateMachine, TalkingEndsForAStepButNotForOtherIntents) {
  Character& c = Kid({0, 0});
  TalkingObject& talking = c.talkingObject.ref();
  talking.SetEnabled(true);
  talking.SetState(TalkingObject::State::Talking);
  ASSERT_TRUE(RunUntil([&] { return In<CharacterStateTalking>(c); }, 30));
  Do<SitAction>(c);
  RunFrames(30);
  EXPECT_TRUE(In<CharacterStateTalking>(c));
  c.intents().FinishCurrentIntent();
  Do(c, To({3, 0}));
  ASSERT_TRUE(RunUntil([&] { return In<CharacterStateWalkRun>(c); }, 60));
}

// The hover pulse is allowed exactly while the kid is not talking, whatever its state.
TEST_F(CharacterStateMachine, FeedbackIsShownOnlyWhileNotTalking) {
  Character& c = Kid({0, 0});
  c.gameObject().AddComponent<InputEventCollection>();
  c.gameObject().AddComponent<InputState>();
  c.inputFeedback = &c.gameObject().AddComponent<InputFeedback>();
  RunFrames(1);
  EXPECT_TRUE(c.inputFeedback->showFeedback);
  TalkingObject& talking = c.talkingObject.ref();
  talking.SetEnabled(true);
  talking.SetState(TalkingObject::State::Talking);
  RunFrames(1);
  EXPECT_FALSE(c.inputFeedback->showFeedback);
  Do<SitAction>(c);
  RunFrames(10);
  EXPECT_FALSE(c.inputFeedback->showFeedback);
  talking.SetState(TalkingObject::State::Idle);
  RunFrames(1);
  EXPECT_TRUE(c.inputFeedback->showFeedback);
}

TEST_F(CharacterStateMachine, AStateTheKidLacksLeavesItWhereItIsWithOneError) {
  Character& c = Kid({0, 0});
  engine::DestroyImmediate(*c.animationFsm->GetState<CharacterStateSitting>());
  engine::LogCapture log;
  Do<SitAction>(c);
  RunFrames(30);
  EXPECT_TRUE(In<CharacterStateIdle>(c));
  Character& other = Kid({3, 0});
  engine::DestroyImmediate(*other.animationFsm->GetState<CharacterStateSitting>());
  Do<SitAction>(other);
  RunFrames(30);
  EXPECT_TRUE(In<CharacterStateIdle>(other));
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(CharacterStateMachine, StepEventsRequestStepSoundsInEveryState) {
  engine::GameObject& sounds = Make("Sounds");
  auto& player = sounds.AddComponent<SaturatedSoundPlayer>();
  sounds.AddComponent<SaturatedSoundManagerList>().stepPlayer = &player;
  Character& c = Kid({0, 0});
  CharacterStateManager& manager = c.stateManager.ref();
  manager.AnimationController_OnAnimationEvent_Handler(CharacterStateManager::walkStepEvent());
  CharacterStateUtils::ResetWithState<CharacterStateSitting>(c);
  manager.AnimationController_OnAnimationEvent_Handler(CharacterStateManager::runStepEvent());
  manager.AnimationController_OnAnimationEvent_Handler(CharacterStateManager::smallStepEvent());
  ASSERT_EQ(player.requests.size(), 3u);
  EXPECT_EQ(player.requests[0].volumeMultiplier, 0.5f);
  EXPECT_EQ(player.requests[1].volumeMultiplier, 1.0f);
  EXPECT_EQ(player.requests[2].volumeMultiplier, 0.2f);
  EXPECT_EQ(player.requests[0].owner.get(), &c.gameObject());
}

TEST_F(CharacterStateMachine, IdleTimeCountsTicksAndRestarts) {
  Character& c = Kid({0, 0});
  RunFrames(60);  // one second: 24 ticks
  CharacterStateManager& manager = c.stateManager.ref();
  EXPECT_TRUE(manager.isIdle);
  // At 60 frames per second every second frame is a tick: 30 ticks of 1/24 s.
  EXPECT_NEAR(manager.idleTime, 30.0f / 24, 1.5f / 24);
  Do(c, To({3, 0}));
  RunFrames(10);
  EXPECT_EQ(manager.idleTime, 0);
}

}  // namespace
}  // namespace kestrune
