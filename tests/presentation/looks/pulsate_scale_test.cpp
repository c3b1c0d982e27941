/*
 * Steps real time by hand and checks the uniform scale that the pulse writes on each update, then
 * checks that disabling the component resets the scale through a separate reactive system.
 */
#include "presentation/looks/pulsate_scale.h"

#include <gtest/gtest.h>

#include "engine/core/objects/game_object.h"
#include "engine/loop/clock.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class PulsateScaleTest : public testing::EngineFixture {};

TEST_F(PulsateScaleTest, BreathesTwicePerSecondByRealTimeAlsoWhilePaused) {
  engine::GameObject& button = Make("Button");
  button.AddComponent<PulsateScale>();
  // A scale of 0 freezes Clock::time(), so a pulse driven by game time would stay at one value and
  // miss the peaks.
  engine::Clock::SetTimeScale(0);
  PulsateScale::Sys sys;
  // Real time after each frame of 1/8 s: peaks at 1/8 and 5/8 s, troughs at 3/8 and 7/8 s.
  const float expected[] = {1.01f, 1.0f, 0.99f, 1.0f, 1.01f, 1.0f, 0.99f, 1.0f};
  for (float scale : expected) {
    RunFrames(1, 0.125);
    SCOPED_TRACE(engine::Clock::realtimeSinceStartup());
    sys.OnUpdate();
    const glm::vec3 s = button.transform().localScale();
    // The row follows 1 + 0.01 * sin(4 * pi * t): at t = 1/8 the sine is 1, giving 1.01.
    EXPECT_NEAR(s.x, scale, 1e-5f);
    EXPECT_EQ(s.y, s.x);
    EXPECT_EQ(s.z, s.x);
  }
  EXPECT_EQ(engine::Clock::time(), 0);  // the game's own time stood still meanwhile
}

TEST_F(PulsateScaleTest, AStoppedPulseLeavesTheElementFlat) {
  PulsateScale::ReactiveSys reactive;
  reactive.Register();
  engine::GameObject& button = Make("Button");
  auto& pulse = button.AddComponent<PulsateScale>();
  pulse.baseScale = 3;
  RunFrames(1, 0.1);
  PulsateScale::Sys().OnUpdate();
  EXPECT_NE(button.transform().localScale(), glm::vec3(1, 1, 0));
  // No update runs after this, so the reset must happen inside SetEnabled. It ignores baseScale,
  // or x would be 3.
  pulse.SetEnabled(false);
  EXPECT_EQ(button.transform().localScale(), glm::vec3(1, 1, 0));
  reactive.Unregister();
}

}  // namespace
}  // namespace kestrune
