/*
 * Gives a group of kids their spawn settings and checks what they look like right after Init. Each
 * test first adds setting components to the shared settings object, then calls Init once, then
 * reads state, gait, velocity, movement settings or voice back from every kid. No frames are run
 * in between, so the checks see the result of Init itself.
 */
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "characters/movement/move_actions.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_lie.h"
#include "characters/states/character_state_manager.h"
#include "characters/states/character_state_sitting.h"
#include "characters/states/character_state_walk_run.h"
#include "mechanics/character_parts/talking_object.h"
#include "tests/characters/spawning/walk_run_spawn_fixture.h"

namespace kestrune {
namespace {

// Which state every kid is in right after Init, for combinations of requesting settings.
TEST_F(WalkRunSpawnSettings, StrongestRequestedStateIsEnteredAtOnce) {
  using S = CharacterSpawnSetting_State::State;
  struct Case {
    const char* name;
    std::function<void(engine::GameObject&)> settings;
    std::function<bool(const Character&)> inExpectedState;
  };
  const std::vector<Case> cases = {
      {"no setting", [](engine::GameObject&) {}, InState<CharacterStateIdle>},
      {"Idle", [](engine::GameObject& s) { s.AddComponent<CharacterSpawnSetting_State>().state = S::Idle; }, InState<CharacterStateIdle>},
      {"Lie", [](engine::GameObject& s) { s.AddComponent<CharacterSpawnSetting_State>().state = S::Lie; }, InState<CharacterStateLie>},
      {"Sit", [](engine::GameObject& s) { s.AddComponent<CharacterSpawnSetting_State>().state = S::Sit; },
       InState<CharacterStateSitting>},
      {"run step over Sit",
       [](engine::GameObject& s) {
         // Both requests sit on one object, so this row shows which wins: the run step does, and
         // no kid may end up sitting.
         s.AddComponent<CharacterSpawnSetting_State>().state = S::Sit;
         s.AddComponent<CharacterSpawnSetting_InitWithRunStep>();
       },
       InState<CharacterStateWalkRun>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework calls SetUp and TearDown once per test, not per row, so each row rebuilds the
    // fixture by hand. Otherwise one row's setting components would still be there for the next.
    // The last row's setup is left to the framework's own TearDown.
    TearDown();
    kids.clear();
    SetUp();
    c.settings(*settingsObj);
    Init();
    for (const Character* kid : kids) EXPECT_TRUE(c.inExpectedState(*kid));
  }
}

TEST_F(WalkRunSpawnSettings, RunStepStartsAtTheTopStepOfTheFastestGait) {
  Add<CharacterSpawnSetting_InitWithRunStep>();
  Init();
  for (const Character* kid : kids) {
    const auto& walkRun = *kid->gameObject().GetComponent<CharacterStateWalkRun>();
    EXPECT_EQ(walkRun.activeSequence, StepSequenceCollectionUtils::GetFastestSequence(*settings->steps));
  }
}

TEST_F(WalkRunSpawnSettings, MoveDirIgnoresSceneAngleAndUsesTheEarlierMovementSettings) {
  // With a scene angle of 90, a move angle of 0 still has to give a velocity along +x; adding the
  // scene angle would turn it to +y. The look angle of 0 does follow the scene, so the physics
  // velocity points along +y.
  GiveSceneAngle(90);
  CharacterMovementSettings& walkOnly = WalkOnlySettings();
  Add<CharacterSpawnSetting_MoveDir>().angle = 0;
  Add<CharacterSpawnSetting_MovementSettings>().movementSettings = &walkOnly;
  Add<CharacterSpawnSetting_SetLookDirAngle>().angle = 0;  // look along the scene angle: +y
  Add<CharacterSpawnSetting_SetPhysicsVelocityToMaxSpeed>();
  const float before = StepSequenceCollectionUtils::GetPossibleMaxSpeed(*settings->steps);
  const float after = StepSequenceCollectionUtils::GetPossibleMaxSpeed(*walkOnly.steps);
  // If both speeds were equal, the checks below could not tell whether the old or the new movement
  // settings were used.
  ASSERT_GT(before, after);
  Init();
  for (const Character* kid : kids) {
    const MoveDirectionAction* move = CurrentAction<MoveDirectionAction>(*kid);
    ASSERT_NE(move, nullptr);
    EXPECT_NEAR(move->targetVelocity.x, before, 1e-4f);
    EXPECT_NEAR(move->targetVelocity.y, 0, 1e-4f);
    EXPECT_EQ(kid->settingsManager().currentMovementSettings.get(), &walkOnly);
    EXPECT_NEAR(kid->physicsVelocity().x, 0, 1e-4f);
    EXPECT_NEAR(kid->physicsVelocity().y, after, 1e-4f);
  }
}

TEST_F(WalkRunSpawnSettings, UnsetMovementSettingsAreRefusedNamingTheField) {
  Add<CharacterSpawnSetting_MovementSettings>();
  try {
    Init();
    // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
    FAIL() << "expected an error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("movementSettings"), std::string::npos) << e.what();
  }
  // The refused setting must leave the kids with the movement settings they had.
  for (const Character* kid : kids) EXPECT_EQ(kid->settingsManager().currentMovementSettings.get(), settings);
}

TEST_F(WalkRunSpawnSettings, TalkIsEnabledAndVoiceSet) {
  // Talk has to be off beforehand, or the check after Init would pass without the setting doing
  // anything.
  for (Character* kid : kids) ASSERT_FALSE(kid->talkingObject.ref().enabled());
  Add<CharacterSpawnSetting_EnableTalk>();
  Add<CharacterSpawnSetting_Voice>().voiceId = 3;
  Init();
  for (const Character* kid : kids) {
    EXPECT_TRUE(kid->talkingObject.ref().enabled());
    EXPECT_EQ(kid->talkingObject.ref().voiceId, 3);
  }
}

}  // namespace
}  // namespace kestrune
