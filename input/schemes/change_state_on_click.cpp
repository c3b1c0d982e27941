/*
 * Turns a click on a button into a state request: the system visits objects that carry both
 * ChangeStateOnClick and ButtonClickState and hands the target of a clicked one to ObjectFSMUtils.
 */
#include "input/schemes/change_state_on_click.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "framework/ui_states/object_fsm.h"
#include "input/intents/button_click_state.h"

namespace kestrune {

void ChangeStateOnClick::DescribeFields(engine::FieldSet<ChangeStateOnClick>& f) {
  f.Add("targetState", &ChangeStateOnClick::targetState);
}

void ChangeStateOnClick::Sys::OnUpdate() {
  ForEach<ChangeStateOnClick, ButtonClickState>([](ChangeStateOnClick& button, ButtonClickState& click) {
    if (!click.clicked) return;
    engine::GameObject* target = button.targetState.get();
    // Checked only after a click, so a button without a target goes unreported until it is first
    // pressed.
    if (!target)
      throw std::runtime_error(fmt::format("ChangeStateOnClick on '{}' has no targetState", button.gameObject().name()));
    ObjectFSMUtils::ChangeToState(*target);
  });
}

template void engine::ComponentRegistry::Register<ChangeStateOnClick>();
template void SystemRegistry::Register<ChangeStateOnClick::Sys>(std::string_view);

}  // namespace kestrune
