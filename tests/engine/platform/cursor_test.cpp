/*
 * Checks cursor visibility and the clock's time scale, both static state, so the fixture resets
 * the engine after each test to keep one test's changes from the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/loop/clock.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/player_loop.h"
#include "engine/platform/cursor.h"

namespace kestrune::engine {
namespace {

class UiStateServicesTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetEngine(); }
};

TEST_F(UiStateServicesTest, CursorVisibilityIsKeptAndResetToVisible) {
  EXPECT_TRUE(Cursor::visible());
  Cursor::SetVisible(false);
  EXPECT_FALSE(Cursor::visible());
  ResetEngine();
  EXPECT_TRUE(Cursor::visible());
}

TEST_F(UiStateServicesTest, TimeScaleSlowsGameTimeAndRefusesValuesThatAreNotFinite) {
  Clock::SetTimeScale(0);  // a paused game: real time goes on
  PlayerLoop::RunFrame(0.1);
  EXPECT_EQ(Clock::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Clock::unscaledDeltaTime(), 0.1f);
  // A negative scale does not throw, unlike one that is not finite; it leaves the scale at 0.
  Clock::SetTimeScale(-2);
  EXPECT_EQ(Clock::timeScale(), 0.0f);
  Clock::SetTimeScale(0.5f);
  for (float bad : {std::numeric_limits<float>::infinity(), std::nanf("")}) {
    EXPECT_THROW(Clock::SetTimeScale(bad), std::invalid_argument);
    EXPECT_EQ(Clock::timeScale(), 0.5f);
  }
  // The refused values left 0.5 in force: 0.1 s of real time gives 0.05 s of game time.
  PlayerLoop::RunFrame(0.1);
  EXPECT_FLOAT_EQ(Clock::deltaTime(), 0.05f);
}

}  // namespace
}  // namespace kestrune::engine
