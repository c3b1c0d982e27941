/*
 * Puts copies of a template object at the pressed pointers each update and hides the copies left
 * over. Update takes the screen path when the template has a RectTransform and the world path
 * otherwise. Both paths claim copies through Shown by an index rising from 0 and return how many
 * they used. The copies stay in marks_ for reuse, and a slot belongs to a place in the frame's
 * pointer order, not to a particular finger.
 */
#include "input/handles/pointer_marks.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/input/input_device.h"
#include "engine/platform/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/layout/world_to_canvas.h"
#include "input/handles/input_handle_state.h"
#include "input/handles/input_manager.h"
#include "framework/system/all_instances.h"

namespace kestrune {

void PointerMarks::DescribeFields(engine::FieldSet<PointerMarks>& f) { f.Add("mark", &PointerMarks::mark); }

void PointerMarks::Update() {
  const engine::GameObject* source = mark.get();
  if (!source) {
    ReportOnce("mark is not set or was destroyed");
    return;
  }
  const std::size_t used =
      source->GetComponent<engine::RectTransform>() ? ShowOnScreen(*source) : ShowInWorld(*source);
  // With three copies and one finger down, used is 1 and copies 1 and 2 are hidden; a path that
  // returns 0 hides them all.
  for (std::size_t i = used; i < marks_.size(); ++i)
    if (engine::GameObject* hidden = marks_[i].get(); hidden && hidden->activeSelf()) hidden->SetActive(false);
}

engine::GameObject& PointerMarks::Shown(const engine::GameObject& source, std::size_t used) {
  // Growing by one is enough: callers count used up from 0, so it is at most size().
  if (used == marks_.size()) marks_.emplace_back();
  if (!marks_[used]) marks_[used] = &engine::Instantiate(source, &gameObject());
  engine::GameObject& shown = *marks_[used].get();
  if (!shown.activeSelf()) shown.SetActive(true);
  return shown;
}

std::size_t PointerMarks::ShowInWorld(const engine::GameObject& source) {
  const InputManager* manager = FirstInstance<InputManager>::Object();
  std::size_t used = 0;
  if (!manager) return used;
  for (const int id : manager->inputHandleIds) {
    const auto found = manager->inputHandles.find(id);
    const engine::GameObject* handle = found == manager->inputHandles.end() ? nullptr : found->second.get();
    const auto* pressed = handle ? handle->GetComponent<InputHandlePressedState>() : nullptr;
    const auto* position = handle ? handle->GetComponent<InputHandlePositionState>() : nullptr;
    // Skipped ids use up no index, so the shown copies stay packed from 0 as Update's hiding loop
    // needs.
    if (!pressed || !position || !pressed->IsPointerPressed() || used >= kMaxMarks) continue;
    Shown(source, used++).transform().SetPosition(position->position);
  }
  return used;
}

std::size_t PointerMarks::ShowOnScreen(const engine::GameObject& source) {
  const engine::Canvas* canvas = engine::WorldToCanvas::CanvasOf(gameObject());
  // Writing !(x > 0) also refuses a NaN scale, which x <= 0 would let through to the division
  // below.
  if (!canvas || canvas->renderMode != engine::CanvasRenderMode::ScreenSpaceOverlay || !(canvas->scaleFactor > 0)) {
    ReportOnce("its mark is a user-interface element, so it must stand in a screen canvas of positive scaleFactor");
    return 0;
  }
  // The device's own fingers: the game's input handles are released while its input is off.
  engine::InputDevice& device = engine::Input::device();
  std::size_t used = 0;
  const auto put = [&](glm::vec2 screen) {
    engine::GameObject& shown = Shown(source, used++);
    // Screen pixels become canvas units: at scaleFactor 2 a touch at (400, 300) puts the pivot at
    // (200, 150).
    if (auto* rect = shown.GetComponent<engine::RectTransform>())
      engine::WorldToCanvas::PutPivotAt(*rect, screen / canvas->scaleFactor);
  };
  for (const engine::Touch& touch : device.touches())
    if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled && used < kMaxMarks)
      put(touch.position);
  // Asked only when the touch list is empty, so a finger and the mouse never both get a mark in
  // one frame.
  if (device.touches().empty() && device.mousePresent() && device.GetMouseButton(0)) put(device.mousePosition());
  return used;
}

void PointerMarks::ReportOnce(const char* problem) {
  if (!reported_) engine::Log::Error(fmt::format("PointerMarks on '{}': {}", gameObject().name(), problem));
  // One flag serves all problems, so Update does not log every frame, and a second, different
  // problem stays silent too.
  reported_ = true;
}

// Update does not run while disabled, so marks still showing would otherwise stay on view.
void PointerMarks::OnDisable() {
  for (const auto& shown : marks_)
    if (engine::GameObject* m = shown.get()) m->SetActive(false);
}

template void engine::ComponentRegistry::Register<PointerMarks>();

}  // namespace kestrune
