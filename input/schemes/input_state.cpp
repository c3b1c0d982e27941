/*
 * Reduces an object's pointer events to a list of the handles over it and two flags. Each update
 * walks the events in order, adding a handle on Over and removing it on Out, and then recomputes
 * both flags from the list if a relevant event was seen.
 */
#include "input/schemes/input_state.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "input/handles/input_event.h"
#include "input/handles/input_handle_state.h"

namespace kestrune {

void InputState::Clear() {
  isOver = false;
  isPressed = false;
  overHandles.clear();
}

void InputStateUpdateSystem::OnUpdateInstance(InputState& state) {
  const auto* collection = state.GetComponent<InputEventCollection>();
  if (!collection)
    throw std::runtime_error(fmt::format("The InputState on '{}' has no InputEventCollection", state.gameObject().name()));
  bool changed = false;
  for (const InputEventData& e : collection->events) {
    // Searched anew for each event, since push_back and erase invalidate iterators. The result
    // keeps a repeated Over from listing a handle twice and makes an Out for an unlisted handle
    // harmless.
    const auto listed = std::find(state.overHandles.begin(), state.overHandles.end(), e.inputHandleObject);
    switch (e.type) {
      case InputEventType::Out:
        if (listed != state.overHandles.end()) state.overHandles.erase(listed);
        changed = true;
        break;
      case InputEventType::Over:
        if (listed == state.overHandles.end()) state.overHandles.push_back(e.inputHandleObject);
        changed = true;
        break;
      case InputEventType::Up:
      // Up and Down leave the list alone; they only trigger the recount, which reads the pressed
      // state from the handles themselves.
      case InputEventType::Down:
        changed = true;
        break;
      default:
        break;
    }
  }
  if (!changed) return;
  // A handle gone since its Over no longer counts.
  std::erase_if(state.overHandles, [](const engine::Handle<engine::GameObject>& h) { return !h.get(); });
  state.isOver = !state.overHandles.empty();
  // Relies on the dead handles having just been erased, as h.get() is used without a null check.
  // With two handles over and one pressed both flags are true; once the pressed one sends Out,
  // isOver stays true and isPressed turns false.
  state.isPressed = std::any_of(state.overHandles.begin(), state.overHandles.end(), [](const auto& h) {
    const auto* pressed = h.get()->template GetComponent<InputHandlePressedState>();
    return pressed && pressed->IsPointerPressed();
  });
}

template void engine::ComponentRegistry::Register<InputState>();
template void SystemRegistry::Register<InputStateUpdateSystem>(std::string_view);
template void SystemRegistry::Register<InputStateReactiveSys>(std::string_view);
template void SystemRegistry::Register<InputStateReactiveSystem>(std::string_view);

}  // namespace kestrune
