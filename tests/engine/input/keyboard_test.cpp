#include "engine/input/keyboard.h"

#include "tests/support/engine_fixture.h"

namespace kestrune::engine {
namespace {

using KeyboardTest = testing::EngineFixture;

TEST_F(KeyboardTest, PressBetweenFramesGoesDownInTheNextFrameOnly) {
  Keyboard::Reset();
  RunFrames(1);
  Keyboard::Press(KeyCode::F12);
  EXPECT_FALSE(Keyboard::GetKeyDown(KeyCode::F12));
  RunFrames(1);
  EXPECT_TRUE(Keyboard::GetKeyDown(KeyCode::F12));
  EXPECT_TRUE(Keyboard::anyKeyDown());
  RunFrames(1);
  EXPECT_FALSE(Keyboard::GetKeyDown(KeyCode::F12));
  EXPECT_TRUE(Keyboard::GetKey(KeyCode::F12));
  Keyboard::Release(KeyCode::F12);
  EXPECT_FALSE(Keyboard::GetKey(KeyCode::F12));
  KeyCode named{};
  EXPECT_TRUE(EnumFromName("Space", named));
  EXPECT_EQ(named, KeyCode::Space);
  Keyboard::Reset();
}

}  // namespace
}  // namespace kestrune::engine
