#include "presentation/ui/buttons/ui_button_select_language.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/log.h"
#include "framework/settings/game_settings.h"
#include "framework/system/system_registration.h"
#include "input/intents/button_click_state.h"
#include "presentation/localization/language.h"
#include "presentation/localization/localization.h"
#include "presentation/localization/localization_data_utils.h"

namespace kestrune {

void UIButtonSelectLanguage::Sys::OnUpdate() {
  ForEach<UIButtonSelectLanguage, ButtonClickState, Language>(
      [](UIButtonSelectLanguage& button, ButtonClickState& click, Language& language) {
        if (!click.clicked) return;
        Localization& localization = RequireLocalization("UIButtonSelectLanguage");
        GameSettings* settings = FirstInstance<GameSettings>::Object();
        if (!settings) throw std::runtime_error("UIButtonSelectLanguage: no GameSettings in the scene");
        if (!LocalizationDataUtils::LanguageExists(localization.data.get(), language.language)) {
          engine::Log::Error(fmt::format(
              "UIButtonSelectLanguage on '{}': field 'Language.language': '{}' has no language table{}; the "
              "click is ignored",
              button.name(), language.language,
              localization.data ? fmt::format(" in {}", localization.data.path()) : std::string()));
          return;
        }
        GameSettingsUtils::SetString(settings->language.get(), language.language);
        localization.currentLanguage = language.language;
      });
}

template void engine::ComponentRegistry::Register<UIButtonSelectLanguage>();
template void SystemRegistry::Register<UIButtonSelectLanguage::Sys>(std::string_view);

}  // namespace kestrune
