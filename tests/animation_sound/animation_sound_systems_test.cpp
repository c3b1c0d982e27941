#include "animation_sound/animation_sound_systems.h"

#include <gtest/gtest.h>

#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/system/frame_order.h"
#include "tests/animation_sound/animation/animation_player_fixture.h"
#include "tests/support/systems_fixture.h"

namespace kestrune {
namespace {

class AnimationSoundSystemsInFrame : public testing::SystemsFixture {};

// In the game's own frame order the player steps on frame ticks only: at 60 frames per second
// with 24 ticks per second every second frame is a tick, from the third frame on.
TEST_F(AnimationSoundSystemsInFrame, PlayerStepsOnTheFrameTicksOfTheRunningFrame) {
  StartSystems([](SystemRegistry& registry) { RegisterAnimationSoundSystems(registry); });
  for (const char* name :
       {"FrameTickSystemAnimationSystemSettings_PreUpdate", "SpriteAnimationPlayer_PrepareAndStepSystem",
        "SpriteAnimationPlayer_PlayAnimationsSystem", "SpriteAnimationPlayerEvents.ClearSys",
        "SpriteAnimationPlayer_EnableReactiveSystem", "PlayAnimationOnceAfterEnable.ReactiveEnableSystem"})
    EXPECT_TRUE(registry_->Has(name)) << name;
  pool_->GetOrCreateSystem("ReactiveSystems");
  Make("FrameTick").AddComponent<FrameTickManager>().fps = 24;
  SpriteAnimationPlayer& player = Make("P").AddComponent<SpriteAnimationPlayer>();
  int finished = 0;
  SpriteAnimationPlayerUtils::ClearAndPlay(player, testing::AnimationBuilder::Make("a", 3),
                                           [&] { ++finished; });
  RunFrames(2);
  EXPECT_EQ(player.currentFrameId, 0);
  RunFrames(1);
  EXPECT_EQ(player.currentFrameId, 1);
  RunFrames(57);  // 28 more ticks
  EXPECT_EQ(player.currentFrameId, 29 % 3);
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(SpriteAnimationTickTime::deltaTime, 1.0f / 24.0f);
}

}  // namespace
}  // namespace kestrune
