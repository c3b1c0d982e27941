/*
 * Carries out state changes in steps: ChangeToState only records a target, LeaveStateSys flags the
 * old state, and EnterStateSys swaps the objects and flags the new one. The systems share no data
 * but the machine's two handles and the flags on the states, so their order in the frame matters.
 */
#include "framework/ui_states/object_fsm.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void ObjectFSM::DescribeFields(engine::FieldSet<ObjectFSM>& f) {
  f.Add("currentState", &ObjectFSM::currentState).Add("targetState", &ObjectFSM::targetState);
}

void ObjectFSMState::DescribeFields(engine::FieldSet<ObjectFSMState>& f) { f.Add("fsmObject", &ObjectFSMState::fsmObject); }

void ObjectFSM::LeaveStateSys::OnUpdateInstance(ObjectFSM& machine) {
  if (!machine.changeRequested()) return;
  engine::GameObject* current = machine.currentState.get();
  // A machine entering its first state has nothing to leave.
  if (!current) return;
  if (ObjectFSMState* state = current->GetComponent<ObjectFSMState>()) state->left = true;
}

void ObjectFSM::EnterStateSys::OnUpdateInstance(ObjectFSM& machine) {
  if (!machine.changeRequested()) return;
  if (engine::GameObject* current = machine.currentState.get()) current->SetActive(false);
  // Makes the handles equal again, which ends the request; otherwise the change would be repeated
  // every frame.
  machine.currentState = machine.targetState;
  engine::GameObject* next = machine.currentState.get();
  // With a null target the old object is already off and the machine simply rests without a state.
  if (!next) return;
  // Switching on enables the state's components at once, so the enter reactions after this
  // system see them in this frame.
  next->SetActive(true);
  if (ObjectFSMState* state = next->GetComponent<ObjectFSMState>()) state->entered = true;
}

void ObjectFSMUtils::ChangeToState(engine::GameObject& stateObject) {
  ObjectFSMState* state = stateObject.GetComponent<ObjectFSMState>();
  if (!state) throw std::runtime_error(fmt::format("Object '{}' has no ObjectFSMState to change to", stateObject.name()));
  engine::GameObject* fsmObject = state->fsmObject.get();
  ObjectFSM* machine = fsmObject ? fsmObject->GetComponent<ObjectFSM>() : nullptr;
  if (!machine)
    throw std::runtime_error(
        fmt::format("The fsmObject of state '{}' carries no ObjectFSM", stateObject.name()));
  // Nothing is switched here. Of several requests before EnterStateSys runs the last wins, and
  // naming the current state cancels a pending change.
  machine->targetState = &stateObject;
}

template void engine::ComponentRegistry::Register<ObjectFSM>();
template void engine::ComponentRegistry::Register<ObjectFSMState>();
template void SystemRegistry::Register<ObjectFSM::LeaveStateSys>(std::string_view);
template void SystemRegistry::Register<ObjectFSM::EnterStateSys>(std::string_view);
template void SystemRegistry::Register<ObjectFSMState::ResetStateSys>(std::string_view);

}  // namespace kestrune
