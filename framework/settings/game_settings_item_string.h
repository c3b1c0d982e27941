#pragma once

#include <string>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/settings/game_settings_item_value.h"

namespace kestrune {

// The value of a string setting. Its GameSettingsItem on the same object says when it is read
// from and written to the preference store.
class GameSettingsItemString : public AutoSystemData<GameSettingsItemString> {
  KESTRUNE_COMPONENT(GameSettingsItemString, AutoSystemData<GameSettingsItemString>)

 public:
  static void DescribeFields(engine::FieldSet<GameSettingsItemString>& f);

  std::string currentValue;
  std::string defaultValue;

  struct Stored;
  struct ReadSettingsSys;
  struct WriteSettingsSys;
};

struct GameSettingsItemString::Stored {
  static std::string Read(const engine::PreferenceStore& store, const std::string& key,
                          const std::string& defaultValue);
  static bool Write(engine::PreferenceStore& store, const std::string& key, const std::string& value);
  static std::string Text(const std::string& value);
};

struct GameSettingsItemString::ReadSettingsSys : GameSettingsValueSystems::Read<GameSettingsItemString> {};
struct GameSettingsItemString::WriteSettingsSys : GameSettingsValueSystems::Write<GameSettingsItemString> {};

}  // namespace kestrune
