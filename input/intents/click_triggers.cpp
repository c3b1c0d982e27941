/*
 * Turns key presses, typed key sequences and held touches into clicks on the ButtonClickState of
 * the same object. Each system walks the objects that hold both its trigger and a
 * ButtonClickState, polls the input device and sets clicked. None of them sets it back to false,
 * which is left to ButtonClickState::ResetSys, so several triggers can share one button. Whatever
 * must last between frames is kept in the trigger components.
 */
#include "input/intents/click_triggers.h"

#include <fmt/format.h>

#include <cctype>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/input/input_device.h"
#include "engine/loop/clock.h"
#include "engine/platform/device.h"
#include "engine/ui/widgets/raycast_target.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/system/system_registration.h"
#include "input/intents/button_click_state.h"

namespace kestrune {

namespace {

bool EscapeBlocked() {
  if (engine::Device::info().platform == engine::RuntimePlatform::WebGLPlayer) return true;
  FrameTickManager* tick = FirstInstance<FrameTickManager>::Object();
  // Without a frame-tick manager nothing blocks Escape here.
  return tick && tick->blockEscape;
}

// The keys of a sequence, one per character; throws naming the first character that is no key.
std::vector<engine::KeyCode> SequenceKeys(const ClickButtonDebugKeySequence& trigger) {
  const std::string& sequence = trigger.sequence;
  if (sequence.empty())
    throw std::runtime_error(fmt::format("ClickButtonDebugKeySequence on '{}': sequence is empty",
                                         trigger.gameObject().name()));
  if (sequence.size() > ClickButtonDebugKeySequence::kMaxSequenceLength)
    throw std::runtime_error(fmt::format("ClickButtonDebugKeySequence on '{}': sequence is longer than {} keys",
                                         trigger.gameObject().name(), ClickButtonDebugKeySequence::kMaxSequenceLength));
  // Filled locally and returned only when every character has resolved, so a throw leaves the
  // caller's sequenceKeys as it was.
  std::vector<engine::KeyCode> keys;
  keys.reserve(sequence.size());
  for (const char c : sequence) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF. A typed 'm' is looked up as "M".
    const std::string name(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    const engine::KeyCode key = engine::Input::KeyCodeByName(name);
    if (key == engine::KeyCode::None)
      throw std::runtime_error(fmt::format("ClickButtonDebugKeySequence on '{}': sequence \"{}\" has '{}', which names no key",
                                           trigger.gameObject().name(), sequence, c));
    keys.push_back(key);
  }
  return keys;
}

}  // namespace

void ClickButtonWithKeyboard::DescribeFields(engine::FieldSet<ClickButtonWithKeyboard>& f) {
  f.Add("key", &ClickButtonWithKeyboard::key);
}

void ClickButtonDebugKeySequence::DescribeFields(engine::FieldSet<ClickButtonDebugKeySequence>& f) {
  f.Add("sequence", &ClickButtonDebugKeySequence::sequence);
}

void TouchDebugInput::DescribeFields(engine::FieldSet<TouchDebugInput>& f) {
  // The lower bound of 1 matters: a required count of 0 would be met with no finger down.
  f.Add("requiredTouchCount", &TouchDebugInput::requiredTouchCount, engine::NumberRange{1, kMaxTouchCount})
      .Add("targetPressTime", &TouchDebugInput::targetPressTime, engine::NumberRange{0, kMaxPressTime});
}

void ClickButtonWithKeyboard::Sys::OnUpdate() {
  ForEach<ClickButtonWithKeyboard, ButtonClickState>([](ClickButtonWithKeyboard& trigger, ButtonClickState& click) {
    // An object without a Selectable may still click; only a button that is present and not
    // interactable stops it.
    if (const engine::Selectable* button = trigger.GetComponent<engine::Selectable>(); button && !button->IsInteractable())
      return;
    if (trigger.key == engine::KeyCode::Escape && EscapeBlocked()) return;
    if (engine::Input::device().GetKeyDown(trigger.key)) click.clicked = true;
  });
}

void ClickButtonDebugKeySequence::Sys::OnUpdate() {
  ForEach<ClickButtonDebugKeySequence, ButtonClickState>([](ClickButtonDebugKeySequence& trigger, ButtonClickState& click) {
    if (!trigger.sequenceRead) {
      // Both flags are set before the read: if SequenceKeys throws, later updates return at the
      // unusable test instead of throwing again every frame.
      trigger.sequenceRead = true;
      trigger.unusable = true;
      trigger.sequenceKeys = SequenceKeys(trigger);  // the error leaves it unusable
      trigger.unusable = false;
    }
    if (trigger.unusable) return;
    engine::InputDevice& device = engine::Input::device();
    // The index stays in range because a usable sequence has at least one key and progress returns
    // to 0 on reaching the size. At most one key is accepted per frame.
    if (device.GetKeyDown(trigger.sequenceKeys[static_cast<std::size_t>(trigger.progress)])) {
      if (++trigger.progress == static_cast<int>(trigger.sequenceKeys.size())) {
        click.clicked = true;
        trigger.progress = 0;
      }
    } else if (device.anyKeyDown()) {
      // A wrong key is not itself tried as a first key: for "mint", typing m, m, i, n, t ends at 0
      // without a click. A frame with no new key keeps the progress, so there is no time limit
      // between keys.
      trigger.progress = 0;
    }
  });
}

void TouchDebugInput::Sys::OnUpdate() {
  ForEach<TouchDebugInput, ButtonClickState>([](TouchDebugInput& trigger, ButtonClickState& click) {
    if (engine::Input::device().touchCount() < trigger.requiredTouchCount)
      trigger.currentPressTime = 0;
    else
      trigger.currentPressTime += engine::Clock::unscaledDeltaTime();
    const bool reached = trigger.targetPressTime <= trigger.currentPressTime;
    // Acts only when the state flips. With the defaults, the first frame at 5 s or more clicks
    // once and further holding returns here; dropping below three fingers zeroes the time, which
    // clears isPressed and allows the next click.
    if (reached == trigger.isPressed) return;
    trigger.isPressed = reached;
    if (reached) click.clicked = true;
  });
}

// ButtonClickState and its ResetSys are defined wholly in their header, so their registrations are
// instantiated here beside the triggers'.
template void engine::ComponentRegistry::Register<ButtonClickState>();
template void engine::ComponentRegistry::Register<ClickButtonWithKeyboard>();
template void engine::ComponentRegistry::Register<ClickButtonDebugKeySequence>();
template void engine::ComponentRegistry::Register<TouchDebugInput>();
template void SystemRegistry::Register<ButtonClickState::ResetSys>(std::string_view);
template void SystemRegistry::Register<ClickButtonWithKeyboard::Sys>(std::string_view);
template void SystemRegistry::Register<ClickButtonDebugKeySequence::Sys>(std::string_view);
template void SystemRegistry::Register<TouchDebugInput::Sys>(std::string_view);

}  // namespace kestrune
