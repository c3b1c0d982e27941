#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <string_view>

#include "engine/input/keyboard.h"

namespace kestrune::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, in screen pixels from the bottom-left corner.
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

// Pointers and keys as the game reads them in a frame. A device brings itself up to date on the
// first query of each frame (Clock::frameCount), so every reader of one frame sees the same state.
class InputDevice {
 public:
  virtual ~InputDevice() = default;
  virtual bool touchSupported() = 0;
  virtual bool mousePresent() = 0;
  // Screen pixels from the bottom-left corner.
  virtual glm::vec2 mousePosition() = 0;
  // Button 0 is the primary one.
  virtual bool GetMouseButton(int button) = 0;
  // The current touches in the order their fingers went down; a finger lifted during the last
  // frame is listed once more, as Ended.
  virtual std::span<const Touch> touches() = 0;
  int touchCount() { return static_cast<int>(touches().size()); }
  virtual bool GetKeyDown(KeyCode key) = 0;
  virtual bool anyKeyDown() = 0;
  // The mouse wheel's turn during the last frame, in wheel steps (y up and away from the user,
  // x to the right); zero for a device without a wheel.
  virtual glm::vec2 mouseScrollDelta() { return glm::vec2(0.0f); }
  // A game scene of this name has just started; a scripted device may count its frames from
  // here. Real devices ignore it.
  virtual void SceneStarted(std::string_view /*name*/) {}
};

namespace Input {
// The device the game reads; the SDL device until another is set.
InputDevice& device();
void SetDevice(std::unique_ptr<InputDevice> device);
// Tells the current device that the game scene `name` has started (InputDevice::SceneStarted).
void SceneStarted(std::string_view name);
// A key by its name ("Space", "A"); KeyCode::None for a name that is no key.
KeyCode KeyCodeByName(std::string_view name);
}  // namespace Input

template <>
struct EnumNames<TouchPhase> {
  static constexpr std::array<std::pair<std::string_view, TouchPhase>, 5> values{{{"Began", TouchPhase::Began},
                                                                                  {"Moved", TouchPhase::Moved},
                                                                                  {"Stationary", TouchPhase::Stationary},
                                                                                  {"Ended", TouchPhase::Ended},
                                                                                  {"Canceled", TouchPhase::Canceled}}};
};

}  // namespace kestrune::engine
