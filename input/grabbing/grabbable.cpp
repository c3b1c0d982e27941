/*
 * Turns each handle's pointer press into a grab that starts, continues and ends, with an input
 * event for each step. The link is kept on both sides: the handle's state names the held object,
 * and the grabbable lists the handles holding it. EndGrab stays in the handle's state so that the
 * cleanup can find it and drop the handle from the list; the reset to NotGrabbed has to come after
 * that, or the entry would remain. isGrabbed follows from the list and the group flag from
 * isGrabbed, so a group sees the current value only if it updates after its members.
 */
#include "input/grabbing/grabbable.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "input/handles/input_event.h"
#include "input/grabbing/physical_grabbable.h"

namespace kestrune {

// Just the two settings are described; the holding handles and isGrabbed are left out, being
// worked out while running.
void Grabbable::DescribeFields(engine::FieldSet<Grabbable>& f) {
  f.Add("grabEnabled", &Grabbable::grabEnabled).Add("grabOnPressed", &Grabbable::grabOnPressed);
}

void GrabbableGroup::DescribeFields(engine::FieldSet<GrabbableGroup>& f) {
  f.Add("grabbables", &GrabbableGroup::grabbables);
}

// Gives null for a null object too, so callers can pass whatever is under the pointer.
Grabbable* Grabbable::GrabbableOf(engine::GameObject* object, bool onPressed) {
  Grabbable* grabbable = object ? object->GetComponent<Grabbable>() : nullptr;
  if (!grabbable || !grabbable->grabEnabled || (onPressed && !grabbable->grabOnPressed)) return nullptr;
  return grabbable;
}

namespace {
// Expects a handle that holds nothing: the handle is appended to the list without a check for
// duplicates. Both callers test this first.
void StartGrab(InputHandleGrabState& state, Grabbable& grabbable, InputEventCollection& events) {
  engine::GameObject& handle = state.gameObject();
  state.grabState = InputGrabState::StartGrab;
  state.grabbedObj = &grabbable.gameObject();
  grabbable.grabbingHandles.emplace_back(&handle);
  InputHandleGenerateEventsUtils::AddInputEvent(events, InputEventType::StartGrab, &grabbable.gameObject(), &handle);
}
}  // namespace

void InputHandleGenerateGrabEventsSystem::OnUpdateInstance(InputHandleEventGenerator& generator) {
  auto* state = generator.GetComponent<InputHandleGrabState>();
  const auto* pressed = generator.GetComponent<InputHandlePressedState>();
  auto* events = generator.GetComponent<InputEventCollection>();
  if (!state || !pressed || !events) return;
  const auto* selection = generator.GetComponent<InputHandleSelectionState>();
  // Without a selection state no grab can start, but one already held still continues or ends.
  engine::GameObject* cur = selection ? selection->currentPointerObj.get() : nullptr;
  engine::GameObject* held = state->grabbedObj.get();
  engine::GameObject* handle = &generator.gameObject();
  const bool p = pressed->IsPointerPressed();
  const bool l = pressed->lastPointerPressed;

  // The press carries over from the last frame. A held object gets its update even when the
  // pointer has left it; with empty hands, an object the pointer slides onto is taken only if it
  // has grabOnPressed.
  if (p && l) {
    if (held) {
      state->grabState = InputGrabState::UpdateGrab;
      InputHandleGenerateEventsUtils::AddInputEvent(*events, InputEventType::UpdateGrab, held, handle);
    } else if (Grabbable* target = Grabbable::GrabbableOf(cur, true)) {
      StartGrab(*state, *target, *events);
    }
  } else if (p) {
    // On a fresh press grabOnPressed does not matter, only grabEnabled.
    if (!held)
      if (Grabbable* target = Grabbable::GrabbableOf(cur, false)) StartGrab(*state, *target, *events);
  } else if (l && held) {
    // grabbedObj is kept here and cleared later by ResetGrabbedStateAfterRelease.
    state->grabState = InputGrabState::EndGrab;
    InputHandleGenerateEventsUtils::AddInputEvent(*events, InputEventType::EndGrab, held, handle);
  }
}

void UpdateGrabbableSystem::OnUpdateInstance(Grabbable& grabbable) {
  grabbable.isGrabbed = !grabbable.grabbingHandles.empty();
}

void UpdateGrabbableGroupSystem::OnUpdateInstance(GrabbableGroup& group) {
  group.isAnyGrabbed = false;
  for (const engine::Handle<Grabbable>& member : group.grabbables)
    if (const Grabbable* grabbable = member.get(); grabbable && grabbable->isGrabbed) {
      group.isAnyGrabbed = true;
      return;
    }
}

void CleanupReleasedGrabbablesSystem::OnUpdateInstance(Grabbable& grabbable) {
  auto& handles = grabbable.grabbingHandles;
  // Runs from the back because erasing shifts only the later entries, which are already checked;
  // the order of the remaining handles is preserved.
  for (std::size_t i = handles.size(); i-- > 0;) {
    engine::GameObject* handle = handles[i].get();
    const auto* state = handle ? handle->GetComponent<InputHandleGrabState>() : nullptr;
    // A handle that is gone holds nothing either.
    if (!state || state->grabState == InputGrabState::EndGrab) handles.erase(handles.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void ResetGrabbedStateAfterRelease::OnUpdateInstance(InputHandleGrabState& state) {
  if (state.grabState != InputGrabState::EndGrab) return;
  state.grabbedObj = nullptr;
  state.grabState = InputGrabState::NotGrabbed;
}

// Clears isGrabbed directly rather than waiting for UpdateGrabbableSystem to derive it from the
// emptied list.
void ReactiveCleanupReleasedGrabbablesSystem::OnDisable(Grabbable& grabbable) {
  grabbable.grabbingHandles.clear();
  grabbable.isGrabbed = false;
  if (auto* physical = grabbable.GetComponent<PhysicalGrabbable>()) physical->ReleaseAll();
}

template void engine::ComponentRegistry::Register<Grabbable>();
template void engine::ComponentRegistry::Register<GrabbableGroup>();
template void SystemRegistry::Register<InputHandleGenerateGrabEventsSystem>(std::string_view);
template void SystemRegistry::Register<UpdateGrabbableSystem>(std::string_view);
template void SystemRegistry::Register<UpdateGrabbableGroupSystem>(std::string_view);
template void SystemRegistry::Register<CleanupReleasedGrabbablesSystem>(std::string_view);
template void SystemRegistry::Register<ResetGrabbedStateAfterRelease>(std::string_view);
template void SystemRegistry::Register<ReactiveCleanupReleasedGrabbablesSystem>(std::string_view);

}  // namespace kestrune
