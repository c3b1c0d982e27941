#include "presentation/ui/buttons/ui_button_toggle_object_active.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "input/intents/button_click_state.h"
#include "presentation/ui/buttons/ui_action_target.h"

namespace kestrune {

void UIButton_ToggleObjectActive::DescribeFields(engine::FieldSet<UIButton_ToggleObjectActive>& f) {
  f.Add("targetObject", &UIButton_ToggleObjectActive::targetObject);
}

void UIButton_ToggleObjectActive::Sys::OnUpdate() {
  ForEach<UIButton_ToggleObjectActive, ButtonClickState>([](UIButton_ToggleObjectActive& action, ButtonClickState& click) {
    if (!click.clicked) return;
    engine::GameObject& target = UIActionTarget::Require(action, action.targetObject, "targetObject");
    target.SetActive(!target.activeSelf());
  });
}

template void engine::ComponentRegistry::Register<UIButton_ToggleObjectActive>();
template void SystemRegistry::Register<UIButton_ToggleObjectActive::Sys>(std::string_view);

}  // namespace kestrune
