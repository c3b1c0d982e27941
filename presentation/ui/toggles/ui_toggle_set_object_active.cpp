/*
 * Makes one object's active state follow a toggle. The system reads the toggle as it stands and
 * writes only to the target, so changes made in code count as much as clicks.
 */
#include "presentation/ui/toggles/ui_toggle_set_object_active.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/ui/widgets/toggle.h"
#include "framework/system/system_registration.h"
#include "presentation/ui/buttons/ui_action_target.h"

namespace kestrune {

void UIToggle_SetObjectActive::DescribeFields(engine::FieldSet<UIToggle_SetObjectActive>& f) {
  f.Add("targetObject", &UIToggle_SetObjectActive::targetObject);
}

void UIToggle_SetObjectActive::Sys::OnUpdate() {
  ForEach<UIToggle_SetObjectActive, engine::Toggle>([](UIToggle_SetObjectActive& action, engine::Toggle& toggle) {
    // Require throws on an empty target, so the lines below can use the reference unchecked.
    engine::GameObject& target = UIActionTarget::Require(action, action.targetObject, "targetObject");
    // Compares activeSelf, the object's own flag, so an inactive parent does not cause repeated
    // SetActive calls.
    if (target.activeSelf() != toggle.isOn()) target.SetActive(toggle.isOn());
  });
}

template void engine::ComponentRegistry::Register<UIToggle_SetObjectActive>();
template void SystemRegistry::Register<UIToggle_SetObjectActive::Sys>(std::string_view);

}  // namespace kestrune
