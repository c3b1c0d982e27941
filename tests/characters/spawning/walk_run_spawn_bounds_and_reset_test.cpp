/*
 * Covers how a spawn call can end: with kids reset and walking back, with bounds assigned, stopped
 * halfway by a setting that isn't filled in, or with nothing done at all. Each test adds settings,
 * calls Init and reads the kids or the random generator without running a frame. The order in
 * which Init applies the settings decides the results, and the tests pin down parts of it.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <exception>
#include <vector>

#include "characters/movement/move_actions.h"
#include "characters/spawning/spawn_components.h"
#include "characters/states/character_state_lie.h"
#include "characters/states/character_state_manager.h"
#include "engine/platform/random.h"
#include "geometry/components/shapes/bounds_state.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "mechanics/character_parts/talking_object.h"
#include "tests/characters/spawning/walk_run_spawn_fixture.h"

namespace kestrune {
namespace {

TEST_F(WalkRunSpawnSettings, ResetDropsTheVelocityAndCanWalkBackToTheSpawnPoint) {
  Add<CharacterSpawnSetting_Velocity>().velocity = {5, 1};
  Add<CharacterSpawnSetting_Reset>();
  Add<CharacterSpawnSetting_Reset_MoveToSpawnPosAfterReset>();
  // Copied before Init, because the reset moves the kids away from these places.
  const std::vector<glm::vec2> spawned = {kids[0]->visiblePosition(), kids[1]->visiblePosition(),
                                          kids[2]->visiblePosition()};
  Init();
  for (std::size_t i = 0; i < kids.size(); ++i) {
    // Without a reset mode the reset positions stay at the origin.
    EXPECT_EQ(kids[i]->visiblePosition(), glm::vec2(0.0f));
    EXPECT_EQ(kids[i]->physicsVelocity(), glm::vec2(0.0f));
    const MoveTargetAction* walkBack = CurrentAction<MoveTargetAction>(*kids[i]);
    ASSERT_NE(walkBack, nullptr);
    // With no target object the offset is a place in the world: kid 0, now at (0, 0), walks to (1,
    // 2).
    EXPECT_EQ(walkBack->targetOffset, spawned[i]);
    EXPECT_FALSE(walkBack->targetObject);
    EXPECT_FALSE(walkBack->keepFollowing);
  }
}

TEST_F(WalkRunSpawnSettings, BoundsWinsOverBoundsContainer) {
  engine::GameObject& container = Make("Container");
  WorldRectangle& containerRect = container.AddComponent<WorldRectangle>();
  engine::GameObject& bounds = Make("Bounds");
  WorldRectangle& boundsRect = bounds.AddComponent<WorldRectangle>();
  Add<CharacterSpawnSetting_BoundsContainer>().containerObject = &container;
  Init();
  for (const Character* kid : kids) EXPECT_EQ(kid->outOfScreen.ref().containerBounds.get(), &containerRect);
  // The container setting is still there for this second call, and the first call showed that it
  // works by itself, so the new value must come from the bounds setting.
  Add<CharacterSpawnSetting_Bounds>().boundsObject = &bounds;
  Init();
  for (const Character* kid : kids) EXPECT_EQ(kid->outOfScreen.ref().containerBounds.get(), &boundsRect);
}

// An unset container ends the call there: earlier settings stay, later ones and the state
// change do not happen (the machine's own change system enters the request later).
TEST_F(WalkRunSpawnSettings, UnsetContainerEndsTheInitAtThatStep) {
  Add<CharacterSpawnSetting_Voice>().voiceId = 2;
  Add<CharacterSpawnSetting_State>().state = CharacterSpawnSetting_State::State::Lie;
  Add<CharacterSpawnSetting_BoundsContainer>();
  Add<CharacterSpawnSetting_FallInHoleEnabled>().fallInHoleEnabled = true;
  EXPECT_THROW(Init(), std::exception);
  for (const Character* kid : kids) {
    // The voice proves that the throw came partway through and not before the first setting was
    // applied.
    EXPECT_EQ(kid->talkingObject.ref().voiceId, 2);
    EXPECT_FALSE(kid->stateManager.ref().fallInHoleEnabled);
    EXPECT_FALSE(InState<CharacterStateLie>(*kid));
    EXPECT_EQ(kid->animationFsm.ref().nextState(), kid->animationFsm.ref().GetState<CharacterStateLie>());
  }
}

// A batch without characters applies nothing: not even a random value is drawn.
TEST_F(WalkRunSpawnSettings, BatchWithoutCharactersDoesNothing) {
  Add<CharacterSpawnSetting_RandomizeMirrored>();
  Add<CharacterSpawnSetting_BoundsContainer>();  // would fail if it were read
  engine::GameObject& plain = Make("Plain");
  FastList<engine::GameObject*> objects(1);
  objects.Add(&plain);
  // A fresh generator with the same seed gives the same next value only if Init drew nothing; one
  // draw for mirroring would shift the sequence.
  engine::Random::InitState(5);
  EXPECT_NO_THROW(CharacterWalkRunSpawnUtils::Init(objects, *settingsObj));
  engine::Rng replay(5);
  EXPECT_EQ(engine::Random::value(), replay.Value());
}

}  // namespace
}  // namespace kestrune
