/*
 * Tests how a character's goal is worked out and when it calls for a step. The current intent, or
 * the manual settings when it isn't a move, fills the target settings; from these comes the
 * physics target, and then the visual target with its distance and speed. RequireStep compares
 * those two values with the minimums of the gait collection. The last test covers where movement
 * settings get that collection when they have none.
 */
#include <gtest/gtest.h>

#include "characters/movement/character_movement_settings_manager.h"
#include "characters/movement/character_physics_target_state.h"
#include "characters/movement/character_target_settings.h"
#include "characters/movement/character_visual_target_state.h"
#include "characters/movement/move_actions.h"
#include "characters/movement/step_sequence_collection.h"
#include "geometry/components/shapes/radius.h"
#include "input/intents/intent_receiver.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

using Mode = CharacterMovementTargetMode;

class CharacterTargets : public testing::CharacterFixture {
 protected:
  // Runs the updates in the order the data flows: intent to settings, settings to physics target,
  // then visual target. In another order a later stage would work from the previous intent.
  static void Refresh(Character& c) {
    CharacterTargetSettingsUtils::UpdateTargetSettingsFromIntent(c.intents(), c.targetSettings());
    CharacterPhysicsTargetStateUtils::UpdatePhysicsTargetState(c);
    CharacterVisualTargetStateUtils::UpdateVisualTargetState(c);
  }
  float MinMove() { return StepSequenceCollectionUtils::GetMinMoveDist(*settings->steps); }
};

TEST_F(CharacterTargets, SettingsComeFromTheCurrentMoveIntentElseFromTheManualOnes) {
  Character& c = Spawn({0, 0});
  auto& manual = c.targetSettings().manualSettings;
  // The manual goal (7, 7) differs from the goals in the intents, so each case shows which source
  // was used.
  manual.targetMode = Mode::Position;
  manual.targetPosition = {7, 7};

  auto target = std::make_shared<CharacterIntent<MoveTargetAction>>();
  target->action.targetOffset = {1, 2};
  target->action.reachSettings.reachDistance = 0.5f;
  auto direction = std::make_shared<CharacterIntent<MoveDirectionAction>>();
  direction->action.targetVelocity = {0, 3};
  // An action type that is no move: the character has a current intent, but the manual settings
  // must still apply.
  struct Other {};
  const struct {
    IntentPtr intent;
    Mode mode;
    glm::vec2 position, velocity;
  } cases[] = {
      {target, Mode::Position, {1, 2}, {0, 0}},
      {direction, Mode::Velocity, {0, 0}, {0, 3}},
      {std::make_shared<CharacterIntent<Other>>(), Mode::Position, {7, 7}, {0, 0}},
      {nullptr, Mode::Position, {7, 7}, {0, 0}},
  };
  for (const auto& k : cases) {
    // Clears the intent of the previous case; without this the null case would still see one.
    c.intents().FinishCurrentIntent();
    if (k.intent) c.intents().Do(k.intent);
    CharacterTargetSettingsUtils::UpdateTargetSettingsFromIntent(c.intents(), c.targetSettings());
    const auto& current = c.targetSettings().currentSettings;
    EXPECT_EQ(current.targetMode, k.mode);
    EXPECT_EQ(current.targetPosition, k.position);
    // Values of the unused kind come out as zero: the velocity case expects position (0, 0), not
    // the manual (7, 7).
    EXPECT_EQ(current.targetVelocity, k.velocity);
  }
}

TEST_F(CharacterTargets, APositionGoalIsRelativeToTheTargetObjectAndStopsAtTheReachDistance) {
  Character& c = Spawn({0, 0});
  engine::GameObject& goal = Make("Goal");
  goal.transform().SetPosition({4, 0, 0});
  goal.AddComponent<Radius>().value = 1;
  auto intent = std::make_shared<CharacterIntent<MoveTargetAction>>();
  intent->action.targetObject = &goal;
  intent->action.targetOffset = {1, 0};
  c.intents().Do(intent);
  Refresh(c);
  // Goal (5, 0); reach distance = 0.8 + 1 (both radii): the body stops 1.8 short.
  const CharacterPhysicsTargetState& t = c.targetState();
  EXPECT_EQ(t.targetMode, Mode::Position);
  EXPECT_NEAR(t.targetPosition.x, 3.2f, 1e-5f);
  EXPECT_EQ(t.positionReachState, TargetReachState::TryingToReach);
  EXPECT_EQ(t.velocityReachState, TargetReachState::NoTarget);

  // Without a target object the offset is a world point.
  intent->action.targetObject = nullptr;
  intent->action.targetOffset = {0, 0.05f};
  Refresh(c);
  EXPECT_EQ(c.targetState().targetPosition, glm::vec2(0, 0.05f));
  EXPECT_EQ(c.targetState().positionReachState, TargetReachState::Reached);  // within min move + 0.1
  EXPECT_TRUE(c.visualTargetState().hasTargetPosition);
  EXPECT_EQ(c.visualTargetState().positionReachState, TargetReachState::Reached);
}

TEST_F(CharacterTargets, WithoutATargetTheVisualTargetIsTheExtrapolatedBody) {
  Character& c = Spawn({1, 0});
  CharacterPhysicsRigidbodyStateUtils::SetPhysicsVelocity(c.bodyState(), {2, 0});
  Refresh(c);
  const CharacterVisualTargetState& v = c.visualTargetState();
  EXPECT_EQ(c.targetState().targetMode, Mode::None);
  EXPECT_EQ(c.targetState().positionReachState, TargetReachState::NoTarget);
  EXPECT_FALSE(v.hasTargetPosition);
  // The body moves at 2 from x = 1. If the extrapolation time were 0.1, the target would be 1.2
  // and the distance 0.2.
  EXPECT_NEAR(v.targetPosition.x, 1 + 2 * settings->extrapolationTime, 1e-5f);
  EXPECT_EQ(v.targetVelocity, glm::vec2(2, 0));
  EXPECT_NEAR(v.targetDistance, 2 * settings->extrapolationTime, 1e-5f);

  auto direction = std::make_shared<CharacterIntent<MoveDirectionAction>>();
  direction->action.targetVelocity = {0, 1};
  c.intents().Do(direction);
  Refresh(c);
  EXPECT_EQ(c.targetState().targetMode, Mode::Velocity);
  // A velocity goal has no point to go to, so the target position is the body's own. `v` is a
  // reference into the character and already shows the refreshed values.
  EXPECT_EQ(c.targetState().targetPosition, c.physicsPosition());
  EXPECT_EQ(v.targetVelocity, glm::vec2(0, 1));
  EXPECT_EQ(v.velocityReachState, TargetReachState::TryingToReach);
}

TEST_F(CharacterTargets, RequireStepByDistanceBySpeedOrNever) {
  Character& c = Spawn({0, 0});
  // The cases write the visual target directly. Calling Refresh in the loop would overwrite it.
  CharacterVisualTargetState& v = c.visualTargetState();
  const float minMove = MinMove();
  const float minSpeed = StepSequenceCollectionUtils::GetMinMoveSpeed(*settings->steps);
  ASSERT_GT(minMove, 0);
  const struct {
    CharacterFollowMode mode;
    float distance, speed;
    bool step;
  } cases[] = {
      {CharacterFollowMode::SlideOffsets, minMove, 0, false},  // strictly greater
      {CharacterFollowMode::SlideOffsets, minMove * 1.01f, 0, true},
      {CharacterFollowMode::SyncWithPhysics, 100, minSpeed, false},
      {CharacterFollowMode::SyncWithPhysics, 0, minSpeed * 1.01f, true},
      {CharacterFollowMode::None, 100, 100, false},
  };
  // Each mode looks at one value only: SlideOffsets at distance, SyncWithPhysics at speed, None at
  // neither. That is why a distance of 100 at exactly the minimum speed gives no step.
  for (const auto& k : cases) {
    settings->followMode = k.mode;
    v.targetDistance = k.distance;
    v.targetVelocity = {0, k.speed};
    EXPECT_EQ(CharacterTargetUtils::RequireStep(c), k.step) << static_cast<int>(k.mode) << " " << k.distance;
  }
}

TEST_F(CharacterTargets, EnabledSettingsWithoutGaitsShareTheDefaultOnes) {
  engine::GameObject& own = Make("Own");
  // The object is switched off before the component is added, so that its gaits are in place by
  // the time it is enabled.
  own.SetActive(false);
  auto& withGaits = own.AddComponent<CharacterMovementSettings>();
  auto kept = std::make_shared<StepSequenceCollection>();
  kept->stepSequences = settings->steps->stepSequences;
  // One gait fewer than the default, in a collection of its own, so replacing it would show.
  kept->stepSequences.pop_back();
  withGaits.steps = kept;
  engine::GameObject& empty = Make("Empty");
  empty.SetActive(false);
  auto& without = empty.AddComponent<CharacterMovementSettings>();
  // Enabling is the moment when missing gaits are filled in. Settings that bring their own keep
  // that very instance.
  own.SetActive(true);
  empty.SetActive(true);
  EXPECT_EQ(withGaits.steps, kept);
  EXPECT_EQ(without.steps, settings->steps);
}

}  // namespace
}  // namespace kestrune
