/*
 * Turns the device's mouse button and touches into one committed press per input handle. The steps
 * share newPointerPressed: the device reading sets it, the destroy step and the UI veto may clear
 * it, and the last step copies it into isPointerPressed. IsPointerDown and IsPointerUp compare
 * that copy with lastPointerPressed, so the reading and the vetoes must come before the commit.
 */
#include "engine/input/input_device.h"
#include "engine/loop/clock.h"
#include "framework/system/system_registration.h"
#include "input/handles/input_handle_pipeline.h"

namespace kestrune {

void InputHandlePressStateFromDeviceSystem::OnUpdate() {
  engine::InputDevice& device = engine::Input::device();
  ForEach<InputHandleDeviceSource, InputHandlePressedState>([&](InputHandleDeviceSource& source,
                                                                InputHandlePressedState& pressed) {
    if (source.inputId == InputHandleDeviceSource::kMouseId) {
      pressed.newPointerPressed = device.GetMouseButton(0);
      return;
    }
    // Whatever its phase: the frame in which the device reports the finger ending still counts.
    pressed.newPointerPressed = false;
    for (const engine::Touch& touch : device.touches())
      if (touch.fingerId == source.inputId) pressed.newPointerPressed = true;
  });
}

void InputHandlePreparePressStateForDestroySystem::OnUpdate() {
  ForEach<InputHandleInstanceState, InputHandlePressedState>([](InputHandleInstanceState& instance,
                                                                InputHandlePressedState& pressed) {
    // A finger reported as ending in frame 10 still counts as pressed there; once it is gone from
    // the touch list, say in frame 11, its handle is marked here. The input manager may have set
    // the mark already, and then the press ends even if the button is still held.
    if (!instance.keepAliveOnRelease && !pressed.newPointerPressed) instance.willBeDestroyed = true;
    // Released this frame: the press ends now, so the release events still fire.
    if (instance.willBeDestroyed) pressed.newPointerPressed = false;
  });
}

void CancelPressOverUISystem::OnUpdate() {
  ForEach<InputHandlePressedState, InputHandleRaycastState>([](InputHandlePressedState& pressed,
                                                               InputHandleRaycastState& raycast) {
    // Checked on each frame of a press, not just its first, so a held pointer that slides onto a
    // selectable element commits as released. The handle itself is not marked for destruction.
    if (PointerUtils::IsSelectableUIElementAtScreenPos(glm::vec2(raycast.screenPosition))) pressed.newPointerPressed = false;
  });
}

void InputHandlePressStateSystem::OnUpdateInstance(InputHandlePressedState& state) {
  state.isPointerPressed = state.newPointerPressed;
  // What follows belongs to the first frame of a press; later frames must not move the down
  // position or time.
  if (!state.IsPointerDown()) return;
  if (auto* position = state.GetComponent<InputHandlePositionState>()) {
    position->pointerDownPos = position->position;
    position->requirePositionReset = true;
  }
  // Unscaled time keeps the length of a hold independent of slow motion or a pause.
  state.pointerDownTime = engine::Clock::unscaledTime();
}

template void SystemRegistry::Register<InputHandlePrePressStateSystem>(std::string_view);
template void SystemRegistry::Register<InputHandlePressStateFromDeviceSystem>(std::string_view);
template void SystemRegistry::Register<InputHandlePreparePressStateForDestroySystem>(std::string_view);
template void SystemRegistry::Register<CancelPressOverUISystem>(std::string_view);
template void SystemRegistry::Register<InputHandlePressStateSystem>(std::string_view);

}  // namespace kestrune
