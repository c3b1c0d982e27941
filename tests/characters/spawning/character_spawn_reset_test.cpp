/*
 * Checks how CharacterSpawnUtils::GetResetPositions turns spawn points into reset points, guided
 * by the setting components on one object. A table of cases runs through a single parameterised
 * test body, each case carrying a function that adds its settings to a fresh object. A second
 * fixture covers what the table cannot show: the order of the random draws and the errors for a
 * missing viewport or arrays of unequal length.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "characters/spawning/character_spawn_utils.h"
#include "characters/spawning/spawn_components.h"
#include "engine/platform/random.h"
#include "geometry/math/vector_math.h"
#include "presentation/camera/camera_viewport.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

using engine::GameObject;
using Settings = std::function<void(GameObject&)>;

// Gives back a function instead of a component because the table is built before any test has an
// object to add it to.
template <class T>
Settings With() {
  return [](GameObject& o) { o.AddComponent<T>(); };
}
// Joins several settings into one function that applies them in list order. The parts are captured
// by value, since the parameter is gone by the time the function runs.
Settings All(std::vector<Settings> parts) {
  return [parts](GameObject& o) {
    for (const auto& part : parts) part(o);
  };
}

// One row of the table: a single spawn point, the settings and view it is reset under, and the
// point it should end at.
struct ResetCase {
  const char* name;
  Settings settings;
  glm::vec2 spawn;
  // In degrees, and turned by 180 before use, so 0 heads toward -x. The AngleFromPos row passes 45
  // to show that the value is then ignored.
  float defaultAngle;
  float viewRotation;  // degrees
  glm::vec2 expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ResetCase. Failures then show the row's name instead of its raw bytes.
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class CharacterSpawnResetPositions : public testing::EngineFixture,
                                     public ::testing::WithParamInterface<ResetCase> {};

// The view is 20 x 10 around the origin; the offset grows it on every side.
TEST_P(CharacterSpawnResetPositions, FollowTheSettings) {
  const ResetCase& c = GetParam();
  GameObject& settingsObj = Make("Settings");
  c.settings(settingsObj);
  auto& viewport = Make("View").AddComponent<CameraViewport>();
  viewport.viewRect = {Rectangle::MinMaxRect(-10, -5, 10, 5), {0, 0}, c.viewRotation};
  const glm::vec2 spawn[] = {c.spawn};
  // Starts at zero because the row with neither mode expects the function to leave the array
  // untouched.
  glm::vec2 reset[] = {{0, 0}};
  CharacterSpawnUtils::GetResetPositions(settingsObj, &viewport, c.defaultAngle, spawn, reset);
  EXPECT_NEAR(reset[0].x, c.expected.x, 1e-4);
  EXPECT_NEAR(reset[0].y, c.expected.y, 1e-4);
}

// Without an offset setting the offset is 15, so x goes from 1 to 1 - 15 = -14; the setting's
// default of 10 gives -9. An angle of 90 makes the direction 180 + 90 = 270, toward -y, and 2 - 10
// = -8. With AngleFromPos the point (0, 3) moves away from the origin to 3 + 15 = 18. Out of
// screen, the half width 10 + 15 = 25 puts the left edge at -25, and after a quarter turn the half
// height 5 + 15 = 20 puts it at -20.
INSTANTIATE_TEST_SUITE_P(
    Table, CharacterSpawnResetPositions,
    ::testing::Values(
        // Base angle 0 turns to 180 degrees: toward -x.
        ResetCase{"OffsetIs15WithoutTheOffsetSetting", With<CharacterSpawnSetting_Reset_ModeWithOffset>(), {1, 2}, 0,
                  0, {-14, 2}},
        ResetCase{"OffsetSettingAtItsDefaultGives10",
                  All({With<CharacterSpawnSetting_Reset_ModeWithOffset>(), With<CharacterSpawnSetting_Reset_Offset>()}),
                  {1, 2}, 0, 0, {-9, 2}},
        ResetCase{"AngleSettingTurnsTheBaseDirection",
                  All({With<CharacterSpawnSetting_Reset_ModeWithOffset>(), With<CharacterSpawnSetting_Reset_Offset>(),
                       [](GameObject& o) { o.AddComponent<CharacterSpawnSetting_Reset_Angle>().angle = 90; }}),
                  {1, 2}, 0, 0, {1, -8}},
        ResetCase{"AngleFromPosReplacesBaseAndAngleSetting",
                  All({With<CharacterSpawnSetting_Reset_ModeWithOffset>(), With<CharacterSpawnSetting_Reset_AngleFromPos>(),
                       With<CharacterSpawnSetting_Reset_Angle>()}),
                  {0, 3}, 45, 0, {0, 18}},
        ResetCase{"RandomizedValuesAreDrawnFromTheirRanges",
                  All({With<CharacterSpawnSetting_Reset_ModeWithOffset>(),
                       [](GameObject& o) {
                         // Both ranges have equal ends, so the result does not depend on the draw:
                         // offset 4 toward 180 + 90 = 270 degrees takes y from 2 to -2.
                         o.AddComponent<CharacterSpawnSetting_Reset_OffsetRandomized>().offsetRange = {4, 4};
                         o.AddComponent<CharacterSpawnSetting_Reset_AngleRandomized>().angleRange = {90, 90};
                       }}),
                  {1, 2}, 0, 0, {1, -2}},
        ResetCase{"OutOfScreenLeavesOnTheLeftOfTheGrownView", With<CharacterSpawnSetting_Reset_ModeOutOfScreen>(),
                  {2, 1}, 0, 0, {-25, 1}},
        // Turned a quarter: the local width of 50 stands upright, the height of 40 lies across.
        ResetCase{"OutOfScreenFollowsTheViewRotation", With<CharacterSpawnSetting_Reset_ModeOutOfScreen>(), {2, 1}, 0,
                  90, {-20, 1}},
        ResetCase{"OutOfScreenKeepsAPointOutsideTheGrownView", With<CharacterSpawnSetting_Reset_ModeOutOfScreen>(),
                  {40, 1}, 0, 0, {40, 1}},
        ResetCase{"BothModesTheOffsetModeWins",
                  All({With<CharacterSpawnSetting_Reset_ModeOutOfScreen>(),
                       With<CharacterSpawnSetting_Reset_ModeWithOffset>()}),
                  {2, 1}, 0, 0, {-13, 1}},
        ResetCase{"NeitherModeLeavesTheZeros", With<CharacterSpawnSetting_Reset_Offset>(), {2, 1}, 0, 0, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Has no parameter, as these tests build their own settings instead of taking a row of the table.
class CharacterSpawnResetDraws : public testing::EngineFixture {};

// All offsets are drawn before the first angle, one draw each per position.
TEST_F(CharacterSpawnResetDraws, EveryOffsetBeforeTheFirstAngle) {
  GameObject& settingsObj = Make("Settings");
  settingsObj.AddComponent<CharacterSpawnSetting_Reset_ModeWithOffset>();
  settingsObj.AddComponent<CharacterSpawnSetting_Reset_OffsetRandomized>().offsetRange = {1, 5};
  settingsObj.AddComponent<CharacterSpawnSetting_Reset_AngleRandomized>();
  // Seeded like the global generator below, so it yields the same sequence and can predict the
  // draws.
  engine::Rng expectedDraws(7);
  // Elements of a braced list are evaluated left to right, so draws one and two become the
  // offsets, and draws three and four the angles below. Swapping the two arrays would predict the
  // wrong order.
  const float offsets[] = {FloatRangeUtils::GetValue({1, 5}, expectedDraws.Value()),
                           FloatRangeUtils::GetValue({1, 5}, expectedDraws.Value())};
  const float angles[] = {180 + 360 * expectedDraws.Value(), 180 + 360 * expectedDraws.Value()};

  engine::Random::InitState(7);
  const glm::vec2 spawn[] = {{1, 1}, {-2, 3}};
  glm::vec2 reset[2] = {};
  // A null viewport is accepted here because the offset mode does not use one.
  CharacterSpawnUtils::GetResetPositions(settingsObj, nullptr, 0, spawn, reset);
  for (int i = 0; i < 2; ++i) {
    const glm::vec2 expected = spawn[i] + mathutils::angleToVector(angles[i]) * offsets[i];
    EXPECT_NEAR(reset[i].x, expected.x, 1e-4) << i;
    EXPECT_NEAR(reset[i].y, expected.y, 1e-4) << i;
  }
}

// The out-of-screen mode needs a viewport; the two arrays must match in length.
TEST_F(CharacterSpawnResetDraws, FailsWithoutWhatItNeeds) {
  GameObject& settingsObj = Make("Settings");
  settingsObj.AddComponent<CharacterSpawnSetting_Reset_ModeOutOfScreen>();
  const glm::vec2 spawn[] = {{1, 1}, {2, 2}};
  glm::vec2 reset[2] = {};
  EXPECT_THROW(CharacterSpawnUtils::GetResetPositions(settingsObj, nullptr, 0, spawn, reset), std::runtime_error);
  auto& viewport = Make("View").AddComponent<CameraViewport>();
  // The viewport is present now, which leaves the lengths, two spawn points against one reset
  // slot, as the only reason to fail.
  EXPECT_THROW(CharacterSpawnUtils::GetResetPositions(settingsObj, &viewport, 0, spawn, std::span(reset, 1)),
               std::invalid_argument);
}

}  // namespace
}  // namespace kestrune
