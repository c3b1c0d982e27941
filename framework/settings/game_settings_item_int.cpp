#include "framework/settings/game_settings_item_int.h"

#include "engine/core/component_registration.h"
#include "engine/core/fields.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void GameSettingsItemInt::DescribeFields(engine::FieldSet<GameSettingsItemInt>& f) {
  f.Add("currentValue", &GameSettingsItemInt::currentValue)
      .Add("defaultValue", &GameSettingsItemInt::defaultValue);
}

int GameSettingsItemInt::Stored::Read(const engine::PreferenceStore& store, const std::string& key,
                                      const int& defaultValue) {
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
