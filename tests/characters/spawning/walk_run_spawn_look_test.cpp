/*
 * Checks where kids look after a spawn: fixed angles, random ones, angles turned by the scene, and
 * a point to face. Random results are tested by seeding the global generator before Init and
 * drawing the same values again from a second generator, so both the order and the number of draws
 * inside Init matter.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "animation_sound/animation/sprite_animation_rendering.h"
#include "characters/states/character_pointing_state.h"
#include "engine/platform/random.h"
#include "tests/characters/spawning/walk_run_spawn_fixture.h"

namespace kestrune {
namespace {

// The draws of one call, replayed on a generator with the same seed in the order Init makes them:
// mirroring, pointing angle, look angle range, random look angle, radius.
TEST_F(WalkRunSpawnSettings, RandomDrawsComeInTheirFixedOrder) {
  for (bool randomLook : {false, true}) {
    SCOPED_TRACE(randomLook ? "with random look angle" : "with look angle range");
    // SetUp runs again for a fresh settings object, and kids must be emptied first because SetUp
    // appends to it.
    TearDown();
    kids.clear();
    SetUp();
    Add<CharacterSpawnSetting_RandomizeMirrored>();
    Add<CharacterSpawnSetting_RandomizePointingAngle>();
    Add<CharacterSpawnSetting_SetLookDirAngleRange>().angleRange = {10, 50};
    if (randomLook) Add<CharacterSpawnSetting_RandomizeLookDirAngle>();
    Add<CharacterSpawnSetting_RandomRadius>().radiusRandomness = 0.3f;
    constexpr std::uint32_t seed = 1234;
    engine::Random::InitState(seed);
    Init();

    engine::Rng replay(seed);
    const std::size_t n = kids.size();
    std::vector<bool> mirrored;
    std::vector<float> look, radius;
    std::vector<int> pointing;
    // Init finishes one setting for the three kids before the next: draws 1 to 3 mirror, 4 to 6
    // point, 7 to 9 pick from the range.
    for (std::size_t i = 0; i < n; ++i) mirrored.push_back(replay.Value() > 0.5f);
    for (std::size_t i = 0; i < n; ++i) pointing.push_back(replay.Range(-7, 7));
    for (std::size_t i = 0; i < n; ++i) look.push_back(10 + 40 * replay.Value());
    // The range values are drawn even though they get overwritten; leaving them out would shift
    // the random look and radius draws.
    if (randomLook)
      for (std::size_t i = 0; i < n; ++i) look[i] = replay.Range(0.0f, 360.0f);
    for (std::size_t i = 0; i < n; ++i) radius.push_back(replay.Range(-0.3f, 0.3f));
    for (std::size_t i = 0; i < n; ++i) {
      EXPECT_EQ(kids[i]->animationPlayerRendering.ref().preferMirrored, mirrored[i]) << i;
      EXPECT_EQ(kids[i]->pointingState->pointAngleRandomization, static_cast<float>(pointing[i])) << i;
      EXPECT_NEAR(LookAngle(*kids[i]), look[i], 1e-4f) << i;
      EXPECT_FLOAT_EQ(kids[i]->bodyState().randomRadiusMultiplier, radius[i]) << i;
    }
  }
}

TEST_F(WalkRunSpawnSettings, LookAngleTakesTheSceneAngleExceptWhenRandomized) {
  GiveSceneAngle(90);
  Add<CharacterSpawnSetting_SetLookDirAngle>().angle = 30;
  Init();
  for (const Character* kid : kids) EXPECT_FLOAT_EQ(LookAngle(*kid), 120);

  // The fixed angle 30 and scene angle 90 remain set, yet neither is added to the drawn angle.
  Add<CharacterSpawnSetting_RandomizeLookDirAngle>();
  engine::Random::InitState(7);
  Init();
  engine::Rng replay(7);
  for (const Character* kid : kids) EXPECT_FLOAT_EQ(LookAngle(*kid), replay.Range(0.0f, 360.0f));
}

TEST_F(WalkRunSpawnSettings, LookAtTargetPointTurnsEachKidTowardThePoint) {
  Add<CharacterSpawnSetting_SetLookDirAngle>().angle = 200;
  Add<CharacterSpawnSetting_LookAtTargetPoint>().point = {4, 2};
  Init();
  // From kid 0 the point lies at (3, 0), angle 0; from kid 2 at (0, 3), angle 90. The angle 200
  // set above is overruled.
  EXPECT_NEAR(LookAngle(*kids[0]), 0, 1e-4f);   // from (1, 2)
  EXPECT_NEAR(LookAngle(*kids[2]), 90, 1e-4f);  // from (4, -1)
}

}  // namespace
}  // namespace kestrune
