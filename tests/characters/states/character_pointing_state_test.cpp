/*
 * Checks how a character's pointing state is compared, reset and changed. The state holds a mode
 * next to a stored direction and target, and the mode decides whether the character counts as
 * pointing. The tests write the fields directly or go through the utility requests, then read the
 * same fields back, running frames where a change of time has to be visible.
 */
#include <gtest/gtest.h>

#include <optional>

#include "characters/states/character_pointing_state.h"
#include "engine/loop/clock.h"
#include "framework/instantiation/instantiator_utils.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

class CharacterPointing : public testing::CharacterFixture {};

TEST_F(CharacterPointing, SharesPointingDirection) {
  using Mode = CharacterPointAtMode;
  // The stored direction is filled in for every row, even where the mode makes it irrelevant; an
  // empty other means that the other side points in no direction.
  struct Case {
    const char* name;
    Mode mode;
    glm::vec2 own;
    std::optional<glm::vec2> other;
    bool expected;
  };
  // The rows near the half turn need angles compared around the circle: {-1, 0.005} and {-1,
  // -0.005} lie at about 179.71 and -179.71 degrees, 0.57 apart and not 359.43. With 0.01 the gap
  // is about 1.15 degrees, which is too much.
  const Case cases[] = {
      {"both none", Mode::NotPointing, {1, 0}, std::nullopt, true},
      {"a target counts as none", Mode::Target, {1, 0}, std::nullopt, true},
      {"own none, other set", Mode::Target, {1, 0}, glm::vec2{1, 0}, false},
      {"own set, other none", Mode::Direction, {1, 0}, std::nullopt, false},
      {"same angle, other length", Mode::Direction, {0, 3}, glm::vec2{0, 0.1f}, true},
      {"opposite", Mode::Direction, {1, 0}, glm::vec2{-1, 0}, false},
      {"across the half turn, 0.57 degrees", Mode::Direction, {-1, 0.005f}, glm::vec2{-1, -0.005f}, true},
      {"across the half turn, 1.15 degrees", Mode::Direction, {-1, 0.01f}, glm::vec2{-1, -0.01f}, false},
      {"across zero, 0.57 degrees", Mode::Direction, {1, 0.005f}, glm::vec2{1, -0.005f}, true},
      {"a stored direction is not used outside Direction mode", Mode::NotPointing, {1, 0}, glm::vec2{1, 0}, false},
  };
  // One state serves all rows, as each row overwrites both the mode and the direction.
  engine::GameObject& object = Make("Pointer");
  auto& state = object.AddComponent<CharacterPointingState>();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    state.pointAtMode = test.mode;
    state.pointAtDirection = test.own;
    EXPECT_EQ(CharacterPointingStateUtils::SharesPointingDirection(state, test.other), test.expected);
  }
}

TEST_F(CharacterPointing, PooledCharacterComesBackNotPointing) {
  engine::GameObject& target = Make("Target");
  Character& first = Spawn({0, 0});
  auto* state = first.gameObject().GetComponent<CharacterPointingState>();
  ASSERT_NE(state, nullptr);
  // Every field gets a value unlike its reset value, so one that is forgotten on reuse shows up
  // below.
  state->pointAtMode = CharacterPointAtMode::Target;
  state->pointAtTarget = &target;
  state->pointAtDirection = {1, 2};
  state->pointAtTargetOffset = {3, 4};
  state->pointAngleRandomization = 12;
  state->pointModeChangedTime = -5;
  InstantiatorUtils::Destroy(first.gameObject());
  RunFrames(3);

  Character& again = Spawn({0, 0});
  // The state pointer was taken from the first character, so the checks below mean something only
  // if that same character is back.
  ASSERT_EQ(&again, &first);  // the pool hands the same character out again
  EXPECT_EQ(state->pointAtMode, CharacterPointAtMode::NotPointing);
  EXPECT_EQ(state->pointAtTarget.get(), nullptr);
  EXPECT_EQ(state->pointAtDirection, glm::vec2(0));
  EXPECT_EQ(state->pointAtTargetOffset, glm::vec2(0));
  EXPECT_EQ(state->pointAngleRandomization, 0);
  // The reset stamps the current time, not zero; no frame runs after the spawn, so the two are
  // exactly equal.
  EXPECT_EQ(state->pointModeChangedTime, engine::Clock::time());
}


// Requests change the mode (stamping the time of a change only) and keep what the new mode does
// not use; the direction tests read the stored direction whatever the mode.
TEST_F(CharacterPointing, RequestsSetTheModeAndKeepTheRest) {
  using Mode = CharacterPointAtMode;
  using Utils = CharacterPointingStateUtils;
  engine::GameObject& target = Make("Target");
  auto& state = Make("Pointer").AddComponent<CharacterPointingState>();
  RunFrames(1);
  Utils::SetPointAtDirection(state, 90.0f);
  const float directionTime = state.pointModeChangedTime;
  EXPECT_EQ(state.pointAtMode, Mode::Direction);
  EXPECT_TRUE(Utils::IsPointing(state));
  // Moves the clock on, so that a wrongly renewed time would differ from the saved one.
  RunFrames(1);
  Utils::SetPointAtDirection(state, glm::vec2(0, 5));  // the same mode: no new time
  EXPECT_EQ(state.pointModeChangedTime, directionTime);

  // With the target already in place, the request cannot be skipped as a repeat just because the
  // target is equal: the mode still has to change.
  state.pointAtTarget = &target;  // stored, but the mode is Direction
  Utils::SetPointAtTarget(state, &target);
  EXPECT_EQ(state.pointAtMode, Mode::Target);
  EXPECT_GT(state.pointModeChangedTime, directionTime);
  const float targetTime = state.pointModeChangedTime;
  RunFrames(1);
  Utils::SetPointAtTarget(state, &target);
  EXPECT_EQ(state.pointModeChangedTime, targetTime);

  struct Case {
    const char* name;
    float angle;
    bool expected;
  };
  // The first pass uses the Target mode left by the requests above, the second switches to
  // NotPointing; both must still hold the target and the direction {0, 5}.
  for (Mode mode : {Mode::Target, Mode::NotPointing}) {
    if (mode == Mode::NotPointing) Utils::SetPointAtNothing(state);
    SCOPED_TRACE(static_cast<int>(mode));
    EXPECT_EQ(state.pointAtMode, mode);
    EXPECT_EQ(state.pointAtTarget.get(), &target);
    EXPECT_EQ(state.pointAtDirection, glm::vec2(0, 5));
    // {0, 5} lies at 90 degrees. 90.9 is 0.9 off and accepted, 450 is 90 after taking off a full
    // turn, and 91 is refused because a difference of exactly one degree is already too much.
    for (const Case& c : {Case{"the stored angle", 90, true}, Case{"within a degree", 90.9f, true},
                          Case{"a turn later", 450, true}, Case{"a degree off", 91, false}}) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(Utils::IsPointingAtAngle(state, c.angle), c.expected);
    }
    EXPECT_TRUE(Utils::IsPointingAtDir(state, {0, 0.1f}));
    EXPECT_FALSE(Utils::IsPointingAtDir(state, {1, 0}));
  }
  // Unlike the direction tests, this one does go by the mode, which the last pass left at
  // NotPointing.
  EXPECT_FALSE(Utils::IsPointing(state));

  // Pointing at a real target first makes the null request a true change. Null ends the pointing
  // and also clears the target, which SetPointAtNothing kept.
  Utils::SetPointAtTarget(state, &target);
  Utils::SetPointAtTarget(state, nullptr);
  EXPECT_EQ(state.pointAtMode, Mode::NotPointing);
  EXPECT_EQ(state.pointAtTarget.get(), nullptr);
}

}  // namespace
}  // namespace kestrune
