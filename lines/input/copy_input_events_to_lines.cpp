/*
 * Gives each line of a network its own copy of the frame's input events. The update finds the
 * network and the source list, works out once per event which line it is aimed at, then refills
 * the lines' lists from that. Without a network it leaves the lists as they are; with a network
 * but no source object it empties them, so old events do not linger.
 */
#include "lines/input/copy_input_events_to_lines.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "input/handles/input_event.h"
#include "input/handles/input_manager.h"
#include "input/schemes/input_scheme.h"
#include "lines/base/line_component_lookup.h"
#include "lines/input/fluid_group_lines.h"

namespace kestrune {

namespace {

constexpr const char* kName = "CopyInputEventsToLines";

// An InputEventSource wins even when its eventSourceObject is unset: the result is then null and
// the input manager is not tried.
engine::GameObject* SourceObject(const CopyInputEventsToLines& copy) {
  if (const auto* source = copy.GetComponent<InputEventSource>()) return source->eventSourceObject.get();
  InputManager* manager = FirstInstance<InputManager>::Object();
  return manager ? &manager->gameObject() : nullptr;
}

// The line of the network that the event's target is or lies below, or null.
const engine::GameObject* AimedLine(const InputEventData& event, const LineSimulation& network) {
  // Walking up from the target lets the nearest line win when lines are nested. No target, or one
  // outside the network, ends in null, which the update takes as meant for every line.
  for (const engine::GameObject* object = event.targetObject.get(); object; object = object->parent()) {
    const bool isLine = std::any_of(network.lineObjects.begin(), network.lineObjects.end(),
                                    [object](const auto& line) { return line.get() == object; });
    if (isLine) return object;
  }
  return nullptr;
}

}  // namespace

void CopyInputEventsToLines::Sys::OnUpdateInstance(CopyInputEventsToLines& copy) {
  LineSimulation* network = TargetNetworkOf(copy, kName);
  if (!network) return;
  engine::GameObject* sourceObject = SourceObject(copy);
  const InputEventCollection* source = sourceObject ? sourceObject->GetComponent<InputEventCollection>() : nullptr;
  if (sourceObject && !source)
    throw std::runtime_error(std::string(kName) + " on " + copy.gameObject().name() + ": its event source " +
                             sourceObject->name() + " carries no InputEventCollection");
  aimedAt_.clear();
  if (source)
    for (const InputEventData& event : source->events) aimedAt_.push_back(AimedLine(event, *network));
  for (const auto& handle : network->lineObjects) {
    engine::GameObject* line = handle.get();
    if (!line) continue;
    InputEventCollection& target = RequireLineComponent<InputEventCollection>(*line, kName);
    // The source may be a line itself: its list is read, not rebuilt from itself.
    if (&target == source) continue;
    target.events.clear();
    if (!source) continue;
    // With events aimed at A, at nothing and at B, line A gets the first two, B the last two and
    // other lines just the second.
    for (std::size_t i = 0; i < source->events.size(); ++i)
      if (!aimedAt_[i] || aimedAt_[i] == line) target.events.push_back(source->events[i]);
  }
}

template void engine::ComponentRegistry::Register<CopyInputEventsToLines>();
template void SystemRegistry::Register<CopyInputEventsToLines::Sys>(std::string_view);

}  // namespace kestrune
