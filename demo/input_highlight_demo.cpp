/*
 * Shows the input manager's pointers in two ways, both by polling it every update: one component
 * tints its own sprite by what the pointers do to its object, the other moves a pool of marker
 * copies to the pointers. Only the click count arrives by event. Neither keeps pointer state
 * between updates, so a released or vanished pointer needs no clean-up beyond the next update.
 */
#include "demo/input_highlight_demo.h"

#include <algorithm>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/render/sprite_renderer.h"
#include "input/handles/input_handle_state.h"
#include "input/handles/input_manager.h"

namespace kestrune {

void InputHighlightDemo::DescribeFields(engine::FieldSet<InputHighlightDemo>& f) {
  f.Add("idleColor", &InputHighlightDemo::idleColor)
      .Add("overColor", &InputHighlightDemo::overColor)
      .Add("pressedColor", &InputHighlightDemo::pressedColor);
}

void InputFingerMarkersDemo::DescribeFields(engine::FieldSet<InputFingerMarkersDemo>& f) {
  f.Add("marker", &InputFingerMarkersDemo::marker);
}

// Only counts; the tint comes from Update alone, so a click does not change the colour by itself.
void InputHighlightDemo::OnPointerClicked(engine::GameObject* /*handle*/) { ++clicks; }

void InputHighlightDemo::Update() {
  auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
  const InputManager* manager = FirstInstance<InputManager>::Object();
  if (!sprite || !manager) return;
  bool over = false, pressed = false;
  engine::GameObject* self = &gameObject();
  for (int id : manager->inputHandleIds) {
    engine::GameObject* handle = manager->inputHandles.at(id).get();
    if (!handle) continue;
    const auto* selection = handle->GetComponent<InputHandleSelectionState>();
    const auto* press = handle->GetComponent<InputHandlePressedState>();
    const auto* touch = handle->GetComponent<InputHandleTouchState>();
    // Hovering compares the pointer's current object with this one exactly, so a pointer over a
    // child object does not count.
    const bool isOver = selection && selection->currentPointerObj.get() == self;
    const bool touched = touch && std::any_of(touch->touchedObjects.begin(), touch->touchedObjects.end(),
                                              [&](const auto& o) { return o.get() == self; });
    const bool down = press && press->IsPointerPressed();
    over = over || isOver;
    // The press must come from the same pointer that is over or touching the object; one pointer
    // hovering while another presses elsewhere gives only the hover colour.
    pressed = pressed || (down && (isOver || touched));
  }
  // Pressed wins over hovered when different pointers do both.
  sprite->color = pressed ? pressedColor : over ? overColor : idleColor;
}

void InputFingerMarkersDemo::Update() {
  const InputManager* manager = FirstInstance<InputManager>::Object();
  const engine::GameObject* source = marker.get();
  if (!source) return;
  std::size_t used = 0;
  // Without a manager nothing is placed, and the last loop hides every marker.
  if (manager)
    for (int id : manager->inputHandleIds) {
      engine::GameObject* handle = manager->inputHandles.at(id).get();
      const auto* position = handle ? handle->GetComponent<InputHandlePositionState>() : nullptr;
      if (!position || used >= kMaxMarkers) continue;
      // The size test comes first so that the slot is never read past the end; the second test
      // catches a copy destroyed since.
      if (used == markers_.size() || !markers_[used]) {
        engine::GameObject& made = engine::Instantiate(*source, &gameObject());
        if (used == markers_.size())
          markers_.emplace_back(&made);
        else
          markers_[used] = &made;
      }
      engine::GameObject& m = *markers_[used].get();
      m.SetActive(true);
      m.transform().SetPosition(position->position);
      // Advances only for pointers that got a marker, so the markers in use stay packed at the
      // front and the rest can be hidden as one tail.
      ++used;
    }
  for (std::size_t i = used; i < markers_.size(); ++i)
    if (engine::GameObject* m = markers_[i].get()) m->SetActive(false);
}

template void engine::ComponentRegistry::Register<InputHighlightDemo>();
template void engine::ComponentRegistry::Register<InputFingerMarkersDemo>();

}  // namespace kestrune
