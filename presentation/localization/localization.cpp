/*
 * Chooses the current language on each update and gives other code access to the scene's
 * Localization. The system reads the stored language setting once, then visits the Localization
 * components: a stored code is taken as it is, and an empty one is replaced by the default for the
 * device's language. A stored code without a table is reported on the way.
 */
#include "presentation/localization/localization.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/preference_store.h"
#include "framework/settings/game_settings.h"
#include "framework/settings/game_settings_item.h"
#include "framework/system/system_registration.h"
#include "presentation/localization/localization_data_utils.h"

namespace kestrune {

void Localization::DescribeFields(engine::FieldSet<Localization>& f) {
  f.Add("defaultLanguages", &Localization::defaultLanguages)
      .Add("data", &Localization::data)
      .Add("currentLanguage", &Localization::currentLanguage);
}

Localization& RequireLocalization(const char* who) {
  Localization* localization = FirstInstance<Localization>::Object();
  if (!localization) throw std::runtime_error(fmt::format("{}: no Localization in the scene", who));
  return *localization;
}

namespace {
// A stored language that no table has still becomes current (texts then fall back to "en"), but
// is reported once, naming where it is stored.
void ReportUnknownStored(Localization& localization, engine::GameObject& settingObject,
                         const std::string& stored) {
  // Only the last reported code is remembered, so going from one unknown code to another and back
  // logs the first again.
  if (localization.reportedStoredLanguage == stored ||
      LocalizationDataUtils::LanguageExists(localization.data.get(), stored))
    return;
  localization.reportedStoredLanguage = stored;
  // The error names the preference's key when the object has a GameSettingsItem, else the object
  // itself.
  const GameSettingsItem* item = settingObject.GetComponent<GameSettingsItem>();
  engine::Log::Error(fmt::format(
      "{}: field '{}': the stored language '{}' has no language table; texts fall back to \"en\"",
      engine::Preferences::store().file().string(), item ? item->prefsName : settingObject.name(), stored));
}
}  // namespace

void LocalizationLanguageFromSettings::Sys::OnUpdate() {
  // Without a Localization there is nothing to set, so GameSettings is not demanded either.
  if (!FirstInstance<Localization>::Object()) return;
  GameSettings* settings = FirstInstance<GameSettings>::Object();
  if (!settings) throw std::runtime_error("LocalizationLanguageFromSettings: no GameSettings in the scene");
  engine::GameObject* settingObject = settings->language.get();
  const std::string& stored = GameSettingsUtils::GetString(settingObject);
  ForEach<Localization>([&](Localization& localization) {
    // Nothing is stored, so the device's language decides; with no defaultLanguages asset this
    // gives "en". The return leaves only the lambda, and the next Localization is still visited.
    if (stored.empty()) {
      localization.currentLanguage = DefaultLanguagesUtils::GetDefaultLanguage(
          localization.defaultLanguages.get(), engine::Device::info().systemLanguage);
      return;
    }
    ReportUnknownStored(localization, *settingObject, stored);
    localization.currentLanguage = stored;
  });
}

template void engine::ComponentRegistry::Register<Localization>();
template void engine::ComponentRegistry::Register<LocalizationLanguageFromSettings>();
template void SystemRegistry::Register<LocalizationLanguageFromSettings::Sys>(std::string_view);

}  // namespace kestrune
