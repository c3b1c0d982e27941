/*
 * Checks who points where after a spawn call, and in which state each kid starts. The pointing
 * request is kept in the kid's pointing state, while the state machine says whether the kid has
 * begun to point, so the tests look at both right after Init. Cases that need new kids run
 * TearDown and SetUp again inside the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "characters/states/character_pointing_state.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_lie.h"
#include "characters/states/character_state_pointing.h"
#include "engine/platform/log.h"
#include "tests/characters/spawning/walk_run_spawn_fixture.h"

namespace kestrune {
namespace {

using Mode = CharacterPointAtMode;

// The pointing settings give each kid its request and start it in pointing, with the arm up at
// once; pointing wins over the spawn state.
TEST_F(WalkRunSpawnSettings, PointingSettingsStartTheKidsPointing) {
  struct Case {
    const char* name;
    // Called after SetUp has run again; the lambdas reach the fixture through this, so they add to
    // the new settings object.
    std::function<void(engine::GameObject& target)> settings;
    Mode mode;
    bool atTarget;
    float angle;  // of the stored direction, in Direction mode
  };
  const Case cases[] = {
      {"a direction turned by the scene angle",
       [&](engine::GameObject&) {
         // The scene turns the direction: 90 + 90 = 180 is what the request must hold.
         GiveSceneAngle(90);
         Add<CharacterSpawnSetting_PointInDirection>().angle = 90;
       },
       Mode::Direction, false, 180},
      {"lying asked for, pointing wins",
       [&](engine::GameObject&) {
         Add<CharacterSpawnSetting_State>().state = CharacterSpawnSetting_State::State::Lie;
         Add<CharacterSpawnSetting_PointInDirection>().angle = 0;
       },
       Mode::Direction, false, 0},
      {"a target", [&](engine::GameObject& target) { Add<CharacterSpawnSetting_PointAtTarget>().targetObject = &target; },
       Mode::Target, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    kids.clear();
    SetUp();
    engine::GameObject& target = Make("Target");
    target.transform().SetPosition({10, 0, 0});
    c.settings(target);
    Init();
    for (Character* kid : kids) {
      const CharacterPointingState& state = kid->pointingState.ref();
      EXPECT_EQ(state.pointAtMode, c.mode);
      // A target is expected just in the target case; elsewhere the pointer must be empty.
      EXPECT_EQ(state.pointAtTarget.get(), c.atTarget ? &target : nullptr);
      if (c.mode == Mode::Direction) {
        EXPECT_TRUE(CharacterPointingStateUtils::IsPointingAtAngle(state, c.angle));
      }
      ASSERT_TRUE(InState<CharacterStatePointing>(*kid));
      // No frame has run since Init, so the side must have been chosen on entering the state.
      EXPECT_NE(kid->animationFsm->GetState<CharacterStatePointing>()->currentSide, CharacterStatePointing::Side::None);
    }
  }
}

// Every kid but the one at idInGroup points at that one, which keeps its own request; a place
// outside the batch is reported and points nobody anywhere.
TEST_F(WalkRunSpawnSettings, PointAtTargetInGroupPointsTheOthersAtOneKid) {
  Add<CharacterSpawnSetting_PointAtTargetInGroup>().idInGroup = 0;
  Init();
  EXPECT_EQ(kids[0]->pointingState->pointAtMode, Mode::NotPointing);
  EXPECT_TRUE(InState<CharacterStateIdle>(*kids[0]));
  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(kids[i]->pointingState->pointAtMode, Mode::Target);
    EXPECT_EQ(kids[i]->pointingState->pointAtTarget.get(), &kids[0]->gameObject());
    EXPECT_TRUE(InState<CharacterStatePointing>(*kids[i]));
  }

  // With three kids the valid places are 0 to 2, so 3 is the first one outside and 1000 lies far
  // beyond.
  for (int outside : {3, 1000}) {
    SCOPED_TRACE(outside);
    TearDown();
    kids.clear();
    SetUp();
    Add<CharacterSpawnSetting_PointAtTargetInGroup>().idInGroup = outside;
    // Starts listening only after the set-up, so the error it finds comes from Init.
    engine::LogCapture log;
    Init();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CharacterSpawnSetting_PointAtTargetInGroup.idInGroup"));
    for (Character* kid : kids) {
      EXPECT_EQ(kid->pointingState->pointAtMode, Mode::NotPointing);
      EXPECT_TRUE(InState<CharacterStateIdle>(*kid));
    }
  }
}

}  // namespace
}  // namespace kestrune
