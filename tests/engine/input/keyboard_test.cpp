#include "engine/input/keyboard.h"

#include <SDL.h>

#include "engine/input/sdl_keyboard_events.h"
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

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.repeat = repeat;
  return event;
}

// The window's key events reach the keyboard through FeedKeyboard; repeats and unnamed keys
// press nothing.
TEST_F(KeyboardTest, FeedKeyboardPressesAndReleasesTheNamedKeys) {
  Keyboard::Reset();
  RunFrames(1);
  FeedKeyboard(KeyEvent(SDL_KEYDOWN, SDLK_q));
  FeedKeyboard(KeyEvent(SDL_KEYDOWN, SDLK_7));
  FeedKeyboard(KeyEvent(SDL_KEYDOWN, SDLK_F3));
  FeedKeyboard(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
  FeedKeyboard(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, /*repeat=*/1));
  FeedKeyboard(KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK));
  RunFrames(1);
  for (KeyCode key : {KeyCode::Q, KeyCode::Alpha7, KeyCode::F3, KeyCode::LeftArrow})
    EXPECT_TRUE(Keyboard::GetKeyDown(key)) << static_cast<int>(key);
  EXPECT_FALSE(Keyboard::GetKey(KeyCode::Space));
  EXPECT_FALSE(Keyboard::GetKey(KeyCode::None));
  FeedKeyboard(KeyEvent(SDL_KEYUP, SDLK_q));
  EXPECT_FALSE(Keyboard::GetKey(KeyCode::Q));
  EXPECT_TRUE(Keyboard::GetKey(KeyCode::F3));
  Keyboard::Reset();
}

}  // namespace
}  // namespace kestrune::engine
