/*
 * Applies the state requests of a machine whose states are components: the current state exits,
 * then the requested one takes its place and is entered. The request is kept afterwards and equals
 * the current state, so further changes do nothing until a new request.
 */
#include "framework/system/component_fsm.h"

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/loop/clock.h"
#include "framework/system/system_registration.h"

namespace kestrune {

ComponentFSM::StateRef ComponentFSM::StateRef::Of(IState* state) {
  if (!state) return {};
  auto* component = dynamic_cast<engine::Component*>(state);
  if (!component) throw std::invalid_argument("A ComponentFSM state must be a component");
  return {component, state};
}

void ComponentFSM::ChangeStateNow(ComponentFSM& machine) {
  IState* current = machine.currentState();
  if (machine.nextState() == current) return;
  if (current) current->OnExitState();
  machine.previous_ = machine.current_;
  machine.current_ = machine.next_;  // read after the exit, which may have changed the request
  if (IState* entered = machine.currentState()) {
    // Set before OnEnterState, so the entered state can already read it; a change to none keeps
    // the old time.
    machine.enterTime_ = engine::Clock::time();
    entered->OnEnterState();
  }
}

void ComponentFSM::ResetForPooling() {
  next_ = {};
  ChangeStateNow(*this);
  // Cleared last, because the change above stores the exited state here.
  previous_ = {};
}

template void engine::ComponentRegistry::Register<ComponentFSM>();
template void SystemRegistry::Register<ComponentFSM::ChangeStateSys>(std::string_view);

}  // namespace kestrune
