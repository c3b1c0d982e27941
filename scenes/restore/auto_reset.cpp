/*
 * Returns an idle device to the start by reloading the boot scene after a set time without input.
 * Control passes through flags on AutoReset: the input system sets hasInput, CheckForAutoResetSys
 * turns it into a time stamp and later sets isResetting, and the last two systems answer that by
 * reloading and by switching the user interface to its loading state. The countdown runs only
 * while initialized is true, which takes a first input.
 */
#include "scenes/restore/auto_reset.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/input/input_device.h"
#include "engine/loop/clock.h"
#include "engine/loop/scene_operations.h"
#include "engine/platform/log.h"
#include "framework/system/enable_disable_check.h"
#include "framework/system/system_registration.h"
#include "framework/ui_states/object_fsm.h"
#include "input/handles/input_manager.h"
#include "scenes/flow/startup_state.h"

namespace kestrune {

void AutoReset::DescribeFields(engine::FieldSet<AutoReset>& f) {
  // Zero would reset on the frame after any touch; a day of idle time is the most that makes sense.
  f.Add("autoResetTime", &AutoReset::autoResetTime, {0.01, 86400});
}

void ChangeUIStateWhenAutoResetting::DescribeFields(engine::FieldSet<ChangeUIStateWhenAutoResetting>& f) {
  f.Add("uiLoadingState", &ChangeUIStateWhenAutoResetting::uiLoadingState);
}

void BlockAutoReset::Sys::OnUpdate() {
  ForEach<BlockAutoReset>([](BlockAutoReset&) {
    // Clearing initialized suspends the countdown until the next input; a reset already under way
    // is not stopped.
    if (AutoReset* reset = FirstInstance<AutoReset>::Object()) reset->initialized = false;
  });
}

namespace {
// A finger on the screen or the mouse button held, whoever takes it: the game's input handles
// see no press while game input is off or the pointer is over a control, yet a child tapping
// through the menu is no idle device.
bool DevicePointerPressed() {
  engine::InputDevice& device = engine::Input::device();
  // The button is asked for only when a mouse is present.
  return !device.touches().empty() || (device.mousePresent() && device.GetMouseButton(0));
}
}  // namespace

void AutoResetBlockWhenInputActiveSystem::OnUpdateInstance(AutoReset& reset) {
  const InputManager* input = FirstInstance<InputManager>::Object();
  // Without a press hasInput is left as it is, since CheckForAutoResetSys clears it once it has
  // used it.
  if (!input)
    reset.hasInput = false;
  else if (input->IsPointerPressed() || DevicePointerPressed())
    reset.hasInput = true;
}

void CheckForAutoResetSys::OnUpdate() {
  ForEach<AutoReset, EnableDisableCheck>([](AutoReset& reset, EnableDisableCheck& check) {
    // lastInputTime may date from before the component was enabled, and comparing with it could
    // reset at once. This pass comes first so that input waiting in hasInput can still start the
    // countdown below.
    if (check.wasEnabled) reset.initialized = false;
  });
  ForEach<AutoReset>([](AutoReset& reset) {
    reset.currentTime = engine::Clock::realtimeSinceStartup();
    if (reset.hasInput) {
      reset.initialized = true;
      reset.hasInput = false;
      reset.lastInputTime = reset.currentTime;
    } else if (!reset.initialized) {
      return;
    }
    // Strictly greater: with autoResetTime 60 and the last input at 100 s, nothing happens at 160
    // s, but a reset starts at 160.1 s. The isResetting test lets it start once.
    if (!reset.isResetting && reset.currentTime - reset.lastInputTime > reset.autoResetTime) {
      // Must be set before the reload, because the start-up that follows reads it to choose list
      // index 0.
      AutoResetStaticState::wasAutoResetting = true;
      reset.isResetting = true;
      engine::Log::Info(fmt::format("Auto reset after {} seconds...", reset.autoResetTime));
    }
  });
}

void AutoResetLoadScene::OnUpdateInstance(AutoReset& reset) {
  // isResetting stays set after the request, so isLoading is what keeps the reload from being
  // asked for again on each update.
  if (!reset.isResetting || reset.isLoading) return;
  engine::SceneManager::ReloadBootScene();
  reset.isLoading = true;
}

void ChangeUIStateWhenAutoResetting::Sys::OnUpdate() {
  ForEach<ChangeUIStateWhenAutoResetting, AutoReset>([](ChangeUIStateWhenAutoResetting& change, AutoReset& reset) {
    // A missing uiLoadingState therefore goes unnoticed until a reset begins.
    if (!reset.isResetting) return;
    engine::GameObject* state = change.uiLoadingState.get();
    if (!state)
      throw std::runtime_error(
          fmt::format("ChangeUIStateWhenAutoResetting on '{}' has no uiLoadingState", change.gameObject().name()));
    ObjectFSMUtils::ChangeToState(*state);
  });
}

template void engine::ComponentRegistry::Register<AutoReset>();
template void engine::ComponentRegistry::Register<BlockAutoReset>();
template void engine::ComponentRegistry::Register<ChangeUIStateWhenAutoResetting>();
template void SystemRegistry::Register<BlockAutoReset::Sys>(std::string_view);
template void SystemRegistry::Register<AutoResetBlockWhenInputActiveSystem>(std::string_view);
template void SystemRegistry::Register<CheckForAutoResetSys>(std::string_view);
template void SystemRegistry::Register<AutoResetLoadScene>(std::string_view);
template void SystemRegistry::Register<ChangeUIStateWhenAutoResetting::Sys>(std::string_view);

}  // namespace kestrune
