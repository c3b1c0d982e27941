/*
 * Supplies the string kind of setting, whose text goes to and from the preference store
 * unconverted. The shared read system puts the result in currentValue, and the shared write system
 * saves currentValue, each under the key of the item on the same object.
 */
#include "framework/settings/game_settings_item_string.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void GameSettingsItemString::DescribeFields(engine::FieldSet<GameSettingsItemString>& f) {
  f.Add("currentValue", &GameSettingsItemString::currentValue)
      .Add("defaultValue", &GameSettingsItemString::defaultValue);
}

std::string GameSettingsItemString::Stored::Read(const engine::PreferenceStore& store, const std::string& key,
                                                 const std::string& defaultValue) {
  return store.GetString(key, defaultValue);
}

bool GameSettingsItemString::Stored::Write(engine::PreferenceStore& store, const std::string& key,
                                           const std::string& value) {
  // The result decides only whether the shared write system logs the value as saved; the item's
  // write request is cleared in either case.
  return store.SetString(key, value);
}

std::string GameSettingsItemString::Stored::Text(const std::string& value) { return value; }

template void engine::ComponentRegistry::Register<GameSettingsItemString>();
template void SystemRegistry::Register<GameSettingsItemString::ReadSettingsSys>(std::string_view);
template void SystemRegistry::Register<GameSettingsItemString::WriteSettingsSys>(std::string_view);

}  // namespace kestrune
