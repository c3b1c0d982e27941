#include "framework/settings/game_settings_item_int.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/log.h"
#include "engine/platform/preference_store.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void GameSettingsItemInt::DescribeFields(engine::FieldSet<GameSettingsItemInt>& f) {
  f.Add("currentValue", &GameSettingsItemInt::currentValue)
      .Add("defaultValue", &GameSettingsItemInt::defaultValue);
}

int GameSettingsItemInt::Stored::Read(const engine::PreferenceStore& store, const std::string& key,
                                      const int& defaultValue) {
  // The store gives the default for a value that is no int (a text, a fraction, a number beyond
  // an int): none the game wrote, so it is not taken silently.
  if (store.HasKey(key) && store.GetInt(key, 0) == 0 && store.GetInt(key, 1) == 1)
    engine::Log::Warning(fmt::format("Stored setting '{}' is no whole number within the int range: its default {} is used",
                                     key, defaultValue));
  return store.GetInt(key, defaultValue);
}

bool GameSettingsItemInt::Stored::Write(engine::PreferenceStore& store, const std::string& key,
                                        const int& value) {
  return store.SetInt(key, value);
}

std::string GameSettingsItemInt::Stored::Text(const int& value) { return std::to_string(value); }

template void engine::ComponentRegistry::Register<GameSettingsItemInt>();
template void SystemRegistry::Register<GameSettingsItemInt::ReadSettingsSys>(std::string_view);
template void SystemRegistry::Register<GameSettingsItemInt::WriteSettingsSys>(std::string_view);

}  // namespace kestrune
