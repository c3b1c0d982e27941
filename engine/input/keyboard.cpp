#include "engine/input/keyboard.h"

#include "engine/loop/clock.h"

namespace kestrune::engine {

namespace {
constexpr int kKeys = static_cast<int>(KeyCode::Count);
struct KeyState {
  bool held = false;
  std::int64_t downFrame = -1;  // the frame in which the key went down
};
std::array<KeyState, kKeys>& Keys() {
  static std::array<KeyState, kKeys> keys;
  return keys;
}
bool Valid(KeyCode key) { return key != KeyCode::None && static_cast<int>(key) < kKeys; }
}  // namespace

void Keyboard::Press(KeyCode key) {
  if (!Valid(key)) return;
  KeyState& k = Keys()[static_cast<int>(key)];
  k.held = true;
  // Events come in before the frame that handles them starts and advances the frame count.
  k.downFrame = Clock::frameCount() + 1;
}

void Keyboard::Release(KeyCode key) {
  if (Valid(key)) Keys()[static_cast<int>(key)].held = false;
}

bool Keyboard::GetKeyDown(KeyCode key) {
  return Valid(key) && Keys()[static_cast<int>(key)].downFrame == Clock::frameCount();
}

bool Keyboard::GetKey(KeyCode key) { return Valid(key) && Keys()[static_cast<int>(key)].held; }

bool Keyboard::anyKeyDown() {
  for (const KeyState& k : Keys())
    if (k.downFrame == Clock::frameCount()) return true;
  return false;
}

void Keyboard::Reset() { Keys() = {}; }

}  // namespace kestrune::engine
