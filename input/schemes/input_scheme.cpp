/*
 * Feeds a frame's events to the input schemes. The system calls OnUpdate on a scheme, which finds
 * its source object and passes the events there to HandleInputEvent one by one. Having no source
 * ends the update quietly, while a source without an InputEventCollection throws.
 */
#include "input/schemes/input_scheme.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "input/handles/input_manager.h"

namespace kestrune {

void InputEventSource::DescribeFields(engine::FieldSet<InputEventSource>& f) {
  f.Add("eventSourceObject", &InputEventSource::eventSourceObject);
}

engine::GameObject* InputScheme::EventSourceObject() const {
  // An InputEventSource decides alone: if its handle is empty the result is null and the input
  // manager is not tried.
  if (const auto* source = GetComponent<InputEventSource>()) return source->eventSourceObject.get();
  InputManager* manager = FirstInstance<InputManager>::Object();
  return manager ? &manager->gameObject() : nullptr;
}

void InputScheme::OnUpdate() {
  engine::GameObject* source = EventSourceObject();
  if (!source) return;
  const auto* collection = source->GetComponent<InputEventCollection>();
  if (!collection)
    throw std::runtime_error(fmt::format("The input scheme on '{}' reads events from '{}', which has no InputEventCollection",
                                         gameObject().name(), source->name()));
  // By index: a handler may add events to the collection it reads.
  for (std::size_t i = 0; i < collection->events.size(); ++i) {
    // Copied because a handler that adds events may make the container move its elements while e
    // is still in use.
    const InputEventData e = collection->events[i];
    HandleInputEvent(e);
  }
}

template void engine::ComponentRegistry::Register<InputEventSource>();
template void SystemRegistry::Register<InputSchemeSystem>(std::string_view);

}  // namespace kestrune
