/*
 * Supplies the bool kind of setting: how its value becomes a stored integer and back, and how the
 * log shows it. The shared read and write systems call these functions with the key of the item on
 * the same object, and only while that item has a request pending.
 */
#include "framework/settings/game_settings_item_bool.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void GameSettingsItemBool::DescribeFields(engine::FieldSet<GameSettingsItemBool>& f) {
  f.Add("currentValue", &GameSettingsItemBool::currentValue)
      .Add("defaultValue", &GameSettingsItemBool::defaultValue);
}

// Stored as an integer: only 1 reads as true.
bool GameSettingsItemBool::Stored::Read(const engine::PreferenceStore& store, const std::string& key,
                                        const bool& defaultValue) {
  // The default uses the same encoding, so a default of true is passed as 1 and still passes the
  // test when the store falls back to it.
  return store.GetInt(key, defaultValue ? 1 : 0) == 1;
}

bool GameSettingsItemBool::Stored::Write(engine::PreferenceStore& store, const std::string& key,
                                         const bool& value) {
  return store.SetInt(key, value ? 1 : 0);
}

std::string GameSettingsItemBool::Stored::Text(const bool& value) { return value ? "True" : "False"; }

template void engine::ComponentRegistry::Register<GameSettingsItemBool>();
template void SystemRegistry::Register<GameSettingsItemBool::ReadSettingsSys>(std::string_view);
template void SystemRegistry::Register<GameSettingsItemBool::WriteSettingsSys>(std::string_view);

}  // namespace kestrune
