#pragma once

#include <string>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/settings/game_settings_item_value.h"

namespace kestrune {

// The value of a int setting. Its GameSettingsItem on the same object says when it is read
// from and written to the preference store.
class GameSettingsItemInt : public AutoSystemData<GameSettingsItemInt> {
  KESTRUNE_COMPONENT(GameSettingsItemInt, AutoSystemData<GameSettingsItemInt>)

 public:
  static void DescribeFields(engine::FieldSet<GameSettingsItemInt>& f);

  int currentValue = 0;
  int defaultValue = 0;

  struct Stored;
  struct ReadSettingsSys;
  struct WriteSettingsSys;
};

struct GameSettingsItemInt::Stored {
  static int Read(const engine::PreferenceStore& store, const std::string& key, const int& defaultValue);
  static bool Write(engine::PreferenceStore& store, const std::string& key, const int& value);
  static std::string Text(const int& value);
};

struct GameSettingsItemInt::ReadSettingsSys : GameSettingsValueSystems::Read<GameSettingsItemInt> {};
struct GameSettingsItemInt::WriteSettingsSys : GameSettingsValueSystems::Write<GameSettingsItemInt> {};

}  // namespace kestrune
