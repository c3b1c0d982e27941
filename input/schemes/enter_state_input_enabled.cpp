/*
 * Copies the inputEnabled value of a newly entered state into the first input manager.
 */
#include "input/schemes/enter_state_input_enabled.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "framework/ui_states/object_fsm.h"
#include "input/handles/input_manager.h"

namespace kestrune {

void EnterState_InputEnabled::DescribeFields(engine::FieldSet<EnterState_InputEnabled>& f) {
  f.Add("inputEnabled", &EnterState_InputEnabled::inputEnabled);
}

void EnterState_InputEnabled::Sys::OnUpdate() {
  ForEachEnteredState<EnterState_InputEnabled>([](EnterState_InputEnabled& reaction) {
    // Written on entry only. Nothing here restores the old value when the state is left, so a
    // state that switches input off needs another that switches it on.
    if (InputManager* manager = FirstInstance<InputManager>::Object()) manager->enableInput = reaction.inputEnabled;
  });
}

template void engine::ComponentRegistry::Register<EnterState_InputEnabled>();
template void SystemRegistry::Register<EnterState_InputEnabled::Sys>(std::string_view);

}  // namespace kestrune
