/*
 * Keeps the one current input device in a function-local static that starts empty.
 */
#include "engine/input/input_device.h"

#include "engine/input/sdl_input_device.h"

namespace kestrune::engine {

namespace {
std::unique_ptr<InputDevice>& Current() {
  static std::unique_ptr<InputDevice> device;
  return device;
}
}  // namespace

InputDevice& Input::device() {
  std::unique_ptr<InputDevice>& d = Current();
  // Made on first use, and again if the device was set to null.
  if (!d) d = std::make_unique<SdlInputDevice>();
  return *d;
}

void Input::SetDevice(std::unique_ptr<InputDevice> device) { Current() = std::move(device); }

void Input::SceneStarted(std::string_view name) {
  // Doesn't create a device: with none yet, the notice is dropped.
  if (Current()) Current()->SceneStarted(name);
}

KeyCode Input::KeyCodeByName(std::string_view name) {
  KeyCode key = KeyCode::None;
  return EnumFromName(name, key) ? key : KeyCode::None;
}

}  // namespace kestrune::engine
