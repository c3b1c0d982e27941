/*
 * Copies an action's start or finish count into the IntValue of the node's own object on each
 * update, one way only, so whatever else was written to that IntValue is lost.
 */
#include "logic/conditions/action_start_count_to_int.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "logic/conditions/condition_lookup.h"
#include "scenes/values/action_state.h"
#include "scenes/values/int_value.h"

namespace kestrune {

void ActionStartCountToInt::DescribeFields(engine::FieldSet<ActionStartCountToInt>& f) {
  f.Add("actionStateObject", &ActionStartCountToInt::actionStateObject).Add("mode", &ActionStartCountToInt::mode);
}

void ActionStartCountToInt::Sys::OnUpdateInstance(ActionStartCountToInt& node) {
  const auto& action = conditions::NeedOn<ActionState>(node.actionStateObject, node, "actionStateObject");
  IntValue& own = conditions::NeedOn<IntValue>(node.gameObject(), node, "its own object");
  // Assigned, not added: a startCount of 3 gives 3 however often this runs. Switching mode takes
  // effect on the next update.
  own.value = node.mode == Mode::Start ? action.startCount : action.finishCount;
}

template void engine::ComponentRegistry::Register<ActionStartCountToInt>();
template void SystemRegistry::Register<ActionStartCountToInt::Sys>(std::string_view);

}  // namespace kestrune
