/*
 * Binds a toggle to a bool setting, with the setting as the only source of truth. Each pass reads
 * the setting, flips and stores it if a click is pending, then writes the result back to the
 * toggle.
 */
#include "presentation/ui/toggles/ui_toggle_settings.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/ui/widgets/toggle.h"
#include "framework/settings/game_settings.h"
#include "framework/system/system_registration.h"
#include "input/intents/button_click_state.h"
#include "presentation/ui/buttons/ui_action_target.h"

namespace kestrune {

void UIToggle_Settings::DescribeFields(engine::FieldSet<UIToggle_Settings>& f) {
  f.Add("targetObject", &UIToggle_Settings::targetObject);
}

void UIToggle_Settings::Sys::OnUpdate() {
  ForEach<UIToggle_Settings, engine::Toggle, ButtonClickState>(
      [](UIToggle_Settings& action, engine::Toggle& toggle, ButtonClickState& click) {
        engine::GameObject& setting = UIActionTarget::Require(action, action.targetObject, "targetObject");
        // Read from the setting, not from the toggle, whose own state is overwritten below.
        bool value = GameSettingsUtils::GetBool(&setting);
        if (click.clicked) {
          value = !value;
          GameSettingsUtils::SetBool(&setting, value);
        }
        // Uses the flipped value: a click on a false setting stores true and shows true in the
        // same pass.
        toggle.SetIsOn(value);
      });
}

template void engine::ComponentRegistry::Register<UIToggle_Settings>();
template void SystemRegistry::Register<UIToggle_Settings::Sys>(std::string_view);

}  // namespace kestrune
