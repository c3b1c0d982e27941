/*
 * Translates SDL key events into presses and releases of the Keyboard. Both go through the same
 * mapping, so a key is released under the code it was pressed with.
 */
#include "engine/input/sdl_keyboard_events.h"

#include <SDL.h>

#include "engine/input/keyboard.h"

namespace kestrune::engine {

namespace {
KeyCode ToKeyCode(SDL_Keycode key) {
  // The three ranges rely on KeyCode numbering its letters, digits and function keys
  // consecutively, as SDL does: SDLK_c is 2 past SDLK_a and gives A + 2.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    // Unmapped keys still reach the Keyboard, as None.
    default: return KeyCode::None;
  }
}

}  // namespace

void FeedKeyboard(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN && !event.key.repeat) Keyboard::Press(ToKeyCode(event.key.keysym.sym));
  if (event.type == SDL_KEYUP) Keyboard::Release(ToKeyCode(event.key.keysym.sym));
}

}  // namespace kestrune::engine
