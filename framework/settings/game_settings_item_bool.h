#pragma once

#include <string>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/settings/game_settings_item_value.h"

namespace kestrune {

// The value of a bool setting. Its GameSettingsItem on the same object says when it is read
// from and written to the preference store.
class GameSettingsItemBool : public AutoSystemData<GameSettingsItemBool> {
  KESTRUNE_COMPONENT(GameSettingsItemBool, AutoSystemData<GameSettingsItemBool>)

 public:
  static void DescribeFields(engine::FieldSet<GameSettingsItemBool>& f);

  bool currentValue = false;
  bool defaultValue = false;

  struct Stored;
  struct ReadSettingsSys;
  struct WriteSettingsSys;
};

struct GameSettingsItemBool::Stored {
  static bool Read(const engine::PreferenceStore& store, const std::string& key, const bool& defaultValue);
  static bool Write(engine::PreferenceStore& store, const std::string& key, const bool& value);
  static std::string Text(const bool& value);
};

struct GameSettingsItemBool::ReadSettingsSys : GameSettingsValueSystems::Read<GameSettingsItemBool> {};
struct GameSettingsItemBool::WriteSettingsSys : GameSettingsValueSystems::Write<GameSettingsItemBool> {};

}  // namespace kestrune
