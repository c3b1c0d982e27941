#include "presentation/ui/buttons/ui_button_set_progress.h"

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/settings/game_settings.h"
#include "framework/system/system_registration.h"
#include "input/intents/button_click_state.h"

namespace kestrune {

void UIButton_SetProgress::DescribeFields(engine::FieldSet<UIButton_SetProgress>& f) {
  f.Add("progress", &UIButton_SetProgress::progress);
}

void UIButton_SetProgress::Sys::OnUpdate() {
  ForEach<UIButton_SetProgress, ButtonClickState>([](UIButton_SetProgress& action, ButtonClickState& click) {
    if (!click.clicked) return;
    GameSettings* settings = FirstInstance<GameSettings>::Object();
    if (!settings) throw std::runtime_error("UIButton_SetProgress: no GameSettings in the scene");
    GameSettingsUtils::SetInt(settings->progress.get(), action.progress);
  });
}

template void engine::ComponentRegistry::Register<UIButton_SetProgress>();
template void SystemRegistry::Register<UIButton_SetProgress::Sys>(std::string_view);

}  // namespace kestrune
