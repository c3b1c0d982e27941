/*
 * Produces the frame's input events and delivers them. Two generators compare each handle's press,
 * selection and touch state and append to the collection on the handle; the copying systems then
 * append those events to the manager's collection and to the collections on the targets. The last
 * system walks the manager's list and calls the matching pointer interface on each target. The
 * systems share nothing but these collections, so generation has to precede copying, and copying
 * to the manager has to precede sending. Copying only appends, so without the cleanup systems old
 * events would be delivered again.
 */
#include "input/handles/input_event_systems.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "input/handles/input_event.h"
#include "input/handles/pointer_events.h"

namespace kestrune {

namespace {
// For objects that cannot work without a collection: a missing one throws, with the role and
// object name in the message. The per-handle systems skip such objects instead.
InputEventCollection& CollectionOf(engine::GameObject& object, const char* role) {
  auto* collection = object.GetComponent<InputEventCollection>();
  if (!collection) throw std::runtime_error(fmt::format("The {} '{}' has no InputEventCollection", role, object.name()));
  return *collection;
}

// Appends a copy of every event of `from` to `to`. The count is taken first, so copying a
// collection into itself ends.
void AppendAll(const InputEventCollection& from, InputEventCollection& to) {
  const std::size_t count = from.events.size();
  for (std::size_t i = 0; i < count; ++i) to.events.push_back(from.events[i]);
}
}  // namespace

// A null target is recorded too; the systems that deliver to targets skip it later.
void InputHandleGenerateEventsUtils::AddInputEvent(InputEventCollection& collection, InputEventType type,
                                                   engine::GameObject* targetObject, engine::GameObject* inputHandleObject) {
  collection.events.push_back({type, targetObject, inputHandleObject});
}

// Derives the events from the change between the last and the current press state, and between the
// last and the current object under the pointer. The order of the blocks is the order listeners
// see: out, over, down, pressed, or out, over, up, click.
void InputHandleGeneratePressedEventsSystem::OnUpdateInstance(InputHandleEventGenerator& generator) {
  auto* pressed = generator.GetComponent<InputHandlePressedState>();
  auto* collection = generator.GetComponent<InputEventCollection>();
  if (!pressed || !collection) return;
  engine::GameObject* handle = &generator.gameObject();
  const bool p = pressed->isPointerPressed;
  const bool l = pressed->lastPointerPressed;
  const auto* selection = generator.GetComponent<InputHandleSelectionState>();
  // Without a selection state all three objects are null, so press events still come but have no
  // target.
  engine::GameObject* cur = selection ? selection->currentPointerObj.get() : nullptr;
  engine::GameObject* down = selection ? selection->pointerDownObj.get() : nullptr;
  engine::GameObject* last = selection ? selection->lastPointerObj.get() : nullptr;
  const auto* instance = generator.GetComponent<InputHandleInstanceState>();
  // A releasing handle leaves whatever it was over.
  engine::GameObject* t = instance && instance->willBeDestroyed ? nullptr : cur;
  auto add = [&](InputEventType type, engine::GameObject* target) {
    InputHandleGenerateEventsUtils::AddInputEvent(*collection, type, target, handle);
  };

  // Sliding a pressed pointer from A to B gives Out and OutPressed for A, then Over and
  // OverPressed for B. Coming from empty space gives only the Over pair, and leaving into it only
  // the Out pair.
  if (last != t) {
    if (last) {
      add(InputEventType::Out, last);
      add(p ? InputEventType::OutPressed : InputEventType::OutUnpressed, last);
    }
    if (t) {
      add(InputEventType::Over, t);
      add(p ? InputEventType::OverPressed : InputEventType::OverUnpressed, t);
    }
  }
  // Down comes once, in the frame the press begins, and ahead of that frame's Pressed. The press
  // events use cur, not t, so the Up of a handle about to be destroyed still reaches the object
  // under it.
  if (p && !l) add(InputEventType::Down, cur);
  if (p) {
    add(InputEventType::Pressed, cur);
    // The flag stays set until the release, so a press begun on empty space sends this for the
    // first object it reaches, and sliding on to a second object sends no other.
    if (!pressed->pressedObjectOnceEventSent && cur) {
      add(InputEventType::PressedOnObjectOnce, cur);
      pressed->pressedObjectOnceEventSent = true;
    }
    return;
  }
  // Reached only when not pressed, so a set last state means the release happened in this frame.
  if (l) {
    add(InputEventType::Up, cur);
    // Press on A and release on B gives Up for B and no Click. Press and release both on empty
    // space compare null with null and give a Click without a target.
    if (down == cur) add(InputEventType::Click, cur);
    pressed->pressedObjectOnceEventSent = false;
  }
}

// Touch events repeat in every update while the handle is pressed and the object stays listed. An
// unpressed handle, or one without a pressed state, gives none.
void InputHandleGenerateTouchEventsSystem::OnUpdateInstance(InputHandleEventGenerator& generator) {
  const auto* touch = generator.GetComponent<InputHandleTouchState>();
  const auto* pressed = generator.GetComponent<InputHandlePressedState>();
  auto* collection = generator.GetComponent<InputEventCollection>();
  if (!touch || !collection || !(pressed && pressed->isPointerPressed)) return;
  for (const engine::Handle<engine::GameObject>& object : touch->touchedObjects)
    InputHandleGenerateEventsUtils::AddInputEvent(*collection, InputEventType::Touch, object.get(), &generator.gameObject());
}

void InputHandleEventCollector::Sys::OnUpdateInstance(InputHandleEventCollector& collector) {
  InputEventCollection& own = CollectionOf(collector.gameObject(), "event collector");
  // Children without a collection are passed over, and grandchildren are not visited. The
  // collector's own earlier events stay in front.
  for (engine::GameObject* child : collector.gameObject().children())
    if (const auto* events = child->GetComponent<InputEventCollection>()) AppendAll(*events, own);
}

void CopyEventsFromHandlesToManagerSystem::OnUpdateInstance(InputManager& manager) {
  InputEventCollection& merged = CollectionOf(manager.gameObject(), "input manager");
  // The id list, not the map, sets the order in which the handles' events are merged. An id
  // without an entry, or whose handle object is gone, is skipped.
  for (int id : manager.inputHandleIds) {
    const auto found = manager.inputHandles.find(id);
    engine::GameObject* handle = found == manager.inputHandles.end() ? nullptr : found->second.get();
    if (const auto* events = handle ? handle->GetComponent<InputEventCollection>() : nullptr) AppendAll(*events, merged);
  }
}

void CopyEventsFromHandlesToTargetsSystem::OnUpdateInstance(InputHandleEventGenerator& generator) {
  const auto* own = generator.GetComponent<InputEventCollection>();
  if (!own) return;
  // The count is fixed before copying: a handle that is its own target appends to this very list,
  // and a growing bound would never be reached.
  const std::size_t count = own->events.size();
  for (std::size_t i = 0; i < count; ++i) {
    // By value: the target may be the handle itself, whose list grows meanwhile.
    const InputEventData event = own->events[i];
    engine::GameObject* target = event.targetObject.get();
    if (!target) continue;
    // Emptied for each target, so that no collection of the previous target can receive this
    // event.
    collections_.clear();
    target->GetComponents(collections_);
    for (InputEventCollection* collection : collections_) collection->events.push_back(event);
  }
  // The list outlives the call, so it must not keep pointers to components that may be destroyed
  // before the next one.
  collections_.clear();
}

void InputManagerSendInterfaceEventsSystem::OnUpdateInstance(InputManager& manager) {
  InputEventCollection& merged = CollectionOf(manager.gameObject(), "input manager");
  // By index and by value: a called component may add events or destroy objects, and the
  // handles in the record then read as none instead of pointing at freed memory.
  for (std::size_t i = 0; i < merged.events.size(); ++i) {
    // The list's size is read again on each round, so an event that a called component appends to
    // this collection is still sent in the same pass.
    e = merged.events[i];
    engine::GameObject* target = e.targetObject.get();
    if (!target) continue;
    // May be null when the handle object is gone; the interface methods are then called with null.
    engine::GameObject* handle = e.inputHandleObject.get();
    using engine::ExecuteEvents::Execute;
    switch (e.type) {
      case InputEventType::Out: Execute<ICustomPointerOutEvent>(*target, [&](auto& h) { h.OnPointerOut(handle); }); break;
      case InputEventType::Over: Execute<ICustomPointerOverEvent>(*target, [&](auto& h) { h.OnPointerOver(handle); }); break;
      case InputEventType::Pressed:
        Execute<ICustomPointerPressEvent>(*target, [&](auto& h) { h.OnPointerPressed(handle); });
        break;
      case InputEventType::Up: Execute<ICustomPointerUpEvent>(*target, [&](auto& h) { h.OnPointerUp(handle); }); break;
      case InputEventType::Down: Execute<ICustomPointerDownEvent>(*target, [&](auto& h) { h.OnPointerDown(handle); }); break;
      case InputEventType::Click:
        Execute<ICustomPointerClickEvent>(*target, [&](auto& h) { h.OnPointerClicked(handle); });
        break;
      case InputEventType::OutPressed:
        Execute<ICustomPointerOutPressedEvent>(*target, [&](auto& h) { h.OnPointerOutPressed(handle); });
        break;
      case InputEventType::OverPressed:
        Execute<ICustomPointerOverPressedEvent>(*target, [&](auto& h) { h.OnPointerOverPressed(handle); });
        break;
      case InputEventType::OutUnpressed:
        Execute<ICustomPointerOutUnpressedEvent>(*target, [&](auto& h) { h.OnPointerOutUnpressed(handle); });
        break;
      case InputEventType::OverUnpressed:
        Execute<ICustomPointerOverUnpressedEvent>(*target, [&](auto& h) { h.OnPointerOverUnpressed(handle); });
        break;
      default:
        break;  // PressedOnObjectOnce, the grab events and Touch have no interface
    }
  }
}

// These explicit instantiations generate the registration code for the components and systems
// here.
template void engine::ComponentRegistry::Register<InputEventCollection>();
template void engine::ComponentRegistry::Register<InputHandleEventCollector>();
template void SystemRegistry::Register<InputEventCollectionCleanupSystem>(std::string_view);
template void SystemRegistry::Register<InputHandleGeneratePressedEventsSystem>(std::string_view);
template void SystemRegistry::Register<InputHandleGenerateTouchEventsSystem>(std::string_view);
template void SystemRegistry::Register<InputHandleEventCollector::Sys>(std::string_view);
template void SystemRegistry::Register<CopyEventsFromHandlesToManagerSystem>(std::string_view);
template void SystemRegistry::Register<CopyEventsFromHandlesToTargetsSystem>(std::string_view);
template void SystemRegistry::Register<InputManagerSendInterfaceEventsSystem>(std::string_view);
template void SystemRegistry::Register<ReactiveInputEventCollectionCleanupSystem>(std::string_view);

}  // namespace kestrune
