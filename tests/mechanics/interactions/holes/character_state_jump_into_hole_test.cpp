#include "mechanics/interactions/holes/character_state_jump_into_hole.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "characters/movement/step_sequence.h"
#include "engine/core/files/resources.h"
#include "engine/physics/circle_collider_2d.h"
#include "tests/mechanics/interactions/holes/hole_fixture.h"

namespace kestrune {
namespace {

using CharacterStateJumpIntoHoleTest = testing::HoleFixture;

// A kid running (or walking) past the hole that a run trigger sends in keeps playing the step it
// shows and then tumbles on from the step that one ends on: the kid's running steps are named
// for the steps they go between, and that name picks the tumble; a walker's step gets the active
// jump's fall.
TEST_F(CharacterStateJumpIntoHoleTest, ARunnerTumblesOnFromTheStepItEndsOn) {
  const std::string runLeft = "runleftstep-to-runrightstep", runRight = "runrightstep-to-runleftstep";
  struct Row {
    float speed;              // units per second, along +y; the runners (after the walker) start running
    std::string stepShown;    // the base name of the step showing when the trigger is reached
    const char* tumble;
  } rows[] = {
      {1, "walk", "fall"},
      {8, runLeft, "runrightstep-to-fall"},  // lands on the left foot, ends on the right
      {8, runRight, "runleftstep-to-fall"},
  };
  float x = 3;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stepShown);
    // Spawned running, as a spawner's run-step setting does; a runner needs no permission to fall.
    if (row.speed > 1 && !spawnSettings->GetComponent<CharacterSpawnSetting_InitWithRunStep>())
      spawnSettings->AddComponent<CharacterSpawnSetting_InitWithRunStep>();
    Character& kid = *Kids({{x, -6}}, false, row.speed)[0];
    auto intent = std::make_shared<CharacterIntent<MoveDirectionAction>>();
    intent->action.targetVelocity = {0, row.speed};
    kid.intents().Do(intent);
    SpriteAnimationPlayer& player = kid.animationPlayer.ref();
    auto showing = [&] { return player.currentAnim ? player.currentAnim->baseName() : std::string(); };
    // Until the kid is under way and about to start the step of the row.
    for (int frame = 0; frame < 24 * 4 && !(frame > 24 && showing() == row.stepShown &&
                                             SpriteAnimationPlayerUtils::GetFramesLeftCount(player) > 1);
         ++frame)
      RunFrames(1);
    ASSERT_EQ(showing(), row.stepShown);
    engine::GameObject& area = Make("RunTrigger");
    area.transform().SetPosition(glm::vec3(kid.physicsPosition(), 0));
    area.AddComponent<engine::CircleCollider2D>().radius = 1;
    area.GetComponent<engine::CircleCollider2D>()->isTrigger = true;
    area.AddComponent<HoleRunTrigger>().hole = holeComponent;
    RunFrames(1);
    ASSERT_TRUE(Falling(kid));
    EXPECT_EQ(SpriteAnimationPlayerUtils::GetQueueEndAnim(player).path(), KidAnimation(row.tumble).path());
    EXPECT_EQ(started->value, 1);
    area.SetActive(false);
    started->value = 0;
    x += 3;
  }
}

}  // namespace
}  // namespace kestrune
