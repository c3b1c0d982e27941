#include "presentation/ui/buttons/ui_button_reset_all.h"

#include "engine/core/objects/component_registration.h"
#include "engine/platform/preference_store.h"
#include "framework/settings/game_settings_item.h"
#include "framework/system/system_registration.h"
#include "input/intents/button_click_state.h"

namespace kestrune {

void UIButton_ResetAll::Sys::OnUpdate() {
  ForEach<UIButton_ResetAll, ButtonClickState>([](UIButton_ResetAll&, ButtonClickState& click) {
    if (!click.clicked) return;
    engine::Preferences::store().DeleteAll();
    auto& items = AllInstances<GameSettingsItem>::list().objects;
    for (int i = 0; i < items.Count(); ++i) {
      items[i]->requiresWrite = false;
      items[i]->requiresRead = true;
    }
  });
}

template void engine::ComponentRegistry::Register<UIButton_ResetAll>();
template void SystemRegistry::Register<UIButton_ResetAll::Sys>(std::string_view);

}  // namespace kestrune
