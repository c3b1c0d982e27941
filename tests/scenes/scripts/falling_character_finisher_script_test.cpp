#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "mechanics/interactions/hole_fall/character_falling_in_hole_input.h"
#include "presentation/camera/camera_group.h"
#include "presentation/camera/camera_viewport.h"
#include "scenes/scripts/falling_character_finisher_script.h"
#include "scenes/values/action_state.h"
#include "scenes/values/float_value.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

using Dir = CharacterFallingInHoleInputDir;

// A view from y -5 to 5; kids falling at heights given by the test.
class FallingFinisherTest : public testing::CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    engine::GameObject& cameras = Make("Cameras");
    auto& viewport = cameras.AddComponent<CameraViewport>();
    viewport.viewRect.rectangle = {-8, -5, 16, 10};
    cameras.AddComponent<CameraGroup>().viewport = &viewport;
    group = &Make("Fallers");
    engine::GameObject& scriptObject = Make("Finisher");
    script = &scriptObject.AddComponent<UpdatableSceneScript_FallingCharacterFinisher>();
    script->groupObject = group;
    script->finishTime = 2;
    script->fadeDistance = 3;
    script->endInput = Dir::Up;
    time = &scriptObject.AddComponent<FloatValue>();
    finished = &scriptObject.AddComponent<FinishedState>();
  }
  CharacterFallingInHoleInputSwitch& Kid(float y) {
    engine::GameObject& kid = Make("Kid");
    kid.SetParent(group);
    kid.transform().SetPosition({0, y, 0});
    return kid.AddComponent<CharacterFallingInHoleInputSwitch>();
  }

  engine::GameObject* group = nullptr;
  UpdatableSceneScript_FallingCharacterFinisher* script = nullptr;
  FloatValue* time = nullptr;
  FinishedState* finished = nullptr;
};

// The line rises from the bottom to the top over finishTime; each kid above it gets the end
// input, and the scene is finished once none is above it.
TEST_F(FallingFinisherTest, ARisingLineSendsKidsAboveItTheEndInputThenFinishes) {
  CharacterFallingInHoleInputSwitch& low = Kid(-3);
  CharacterFallingInHoleInputSwitch& high = Kid(4);
  struct Step {
    float time;
    bool lowGetsIt, highGetsIt, finished;
  };
  for (const Step& step : {Step{0, true, true, false},      // the line at -5
                           Step{1, false, true, false},     // at 0: the low kid is under it
                           Step{2, false, false, true}}) {  // at 5: nobody above
    SCOPED_TRACE(step.time);
    low.inputDir = high.inputDir = Dir::Down;
    time->value = step.time;
    script->OnUpdate();
    EXPECT_EQ(low.inputDir == Dir::Up, step.lowGetsIt);
    EXPECT_EQ(high.inputDir == Dir::Up, step.highGetsIt);
    EXPECT_EQ(finished->isFinished, step.finished);
  }
}

// No time to rise: the line stands at the top at once (no division by zero) and the scene ends.
TEST_F(FallingFinisherTest, AFinishTimeOfZeroFinishesAtOnce) {
  Kid(0);
  script->finishTime = 0;
  EXPECT_EQ(script->LineAt(0), 1.0f);
  EXPECT_EQ(script->LineAt(0.5f), 1.0f);
  script->OnUpdate();
  EXPECT_TRUE(finished->isFinished);
}

// A script naming no group is an error the group of systems reports, not a crash.
TEST_F(FallingFinisherTest, AnUnsetGroupIsAnError) {
  script->groupObject = nullptr;
  EXPECT_THROW(script->OnUpdate(), std::runtime_error);
}

}  // namespace
}  // namespace kestrune
