/*
 * Scales the target objects with the pointer state of their feedback object. Each update compares
 * showFeedback and the InputState's flags with the copies kept from the last change, and a
 * difference starts a tween from the current scale to the new goal. The tween's callback stores
 * each value in scale before writing it to the targets, so a tween that is interrupted hands over
 * its position and the next one starts without a jump.
 */
#include "input/schemes/input_feedback.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void InputFeedback::DescribeFields(engine::FieldSet<InputFeedback>& f) {
  f.Add("targetObjects", &InputFeedback::targetObjects)
      .Add("scaleAdd", &InputFeedback::scaleAdd, engine::NumberRange{-1, 1})
      .Add("timeForFullScale", &InputFeedback::timeForFullScale, engine::NumberRange{0, 60})
      .Add("showFeedback", &InputFeedback::showFeedback)
      .Add("scale", &InputFeedback::scale, engine::NumberRange{0, 100});
}

void InputFeedback::Awake() { inputStateCached = GetComponent<InputState>(); }

void InputFeedback::InitFromPoolBeforeEnable() {
  // A tween of the previous use would keep writing the scale.
  engine::Tweens::Cancel(tween);
  tween = {};
  // Both showFeedback and its copy are reset, so the first update after reuse sees no flip unless
  // showFeedback is set again.
  showFeedback = isOver = isPressed = lastShowFeedback = false;
  scale = 1;
}

InputState& InputFeedback::State() {
  // A second lookup covers an InputState that was not there yet in Awake.
  if (!inputStateCached) inputStateCached = GetComponent<InputState>();
  InputState* state = inputStateCached.get();
  if (!state) throw std::runtime_error(fmt::format("The InputFeedback on '{}' has no InputState", gameObject().name()));
  return *state;
}

void InputFeedbackUtils::UpdateSizeNow(const InputFeedback& feedback) {
  for (const engine::Handle<engine::GameObject>& target : feedback.targetObjects)
    if (engine::GameObject* object = target.get()) object->transform().SetLocalScale(glm::vec3(feedback.scale));
}

void InputFeedbackUpdateSystem::OnUpdateInstance(InputFeedback& feedback) {
  const InputState& state = feedback.State();
  bool changed = false;
  // Compared with a copy because the field is written from outside; only a flip may restart the
  // tween.
  if (feedback.showFeedback != feedback.lastShowFeedback) {
    feedback.lastShowFeedback = feedback.showFeedback;
    changed = true;
  }
  if (feedback.isPressed != state.isPressed || feedback.isOver != state.isOver) {
    feedback.isPressed = state.isPressed;
    feedback.isOver = state.isOver;
    changed = true;
  }
  if (!changed) return;

  const float from = feedback.scale;
  float to = 1;
  // With scaleAdd 0.02 the goal is 1.02 while over, 1.01 while over and pressed, and 1 when
  // pressed without being over.
  if (feedback.showFeedback && feedback.isOver) to = 1 + (feedback.isPressed ? feedback.scaleAdd * 0.5f : feedback.scaleAdd);
  // With the defaults, 1 to 1.02 takes 0.1 s and 1.02 to 1.01 takes 0.05 s. A scaleAdd of zero or
  // below gives duration 0, which also avoids dividing by zero.
  const float duration = feedback.scaleAdd > 0 ? std::abs(to - from) / feedback.scaleAdd * feedback.timeForFullScale : 0;
  const std::uint64_t owner = feedback.gameObject().instanceId();
  // Must come before the equality check: if the pointer leaves before a tween from 1 to 1.02 has
  // moved the scale, from and to are both 1, yet the old tween would still grow the targets.
  engine::Tweens::CancelAll(owner);
  feedback.tween = {};
  if (to == from) return;
  // The callback holds a handle, not a reference, because the component may be gone before the
  // tween ends.
  const engine::Handle<InputFeedback> handle(&feedback);
  feedback.tween = engine::Tweens::Float(owner, from, to, duration, [handle](float value) {
    InputFeedback* live = handle.get();
    if (!live) return;
    live->scale = value;
    InputFeedbackUtils::UpdateSizeNow(*live);
  });
}

template void engine::ComponentRegistry::Register<InputFeedback>();
template void SystemRegistry::Register<InputFeedbackUpdateSystem>(std::string_view);
template void SystemRegistry::Register<InputFeedbackReactiveSystem>(std::string_view);

}  // namespace kestrune
