#pragma once

#include <string>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A stored setting: its key in the preference store and its read and write requests. The value
// sits in one value component on the same object (GameSettingsItemBool, Int or String). A read
// request is served at the start of the next frame, a write request near the end of the frame.
class GameSettingsItem : public AutoSystemData<GameSettingsItem> {
  KESTRUNE_COMPONENT(GameSettingsItem, AutoSystemData<GameSettingsItem>)

 public:
  static void DescribeFields(engine::FieldSet<GameSettingsItem>& f);

  std::string prefsName = "settings_somename";
  bool requiresRead = true;  // every setting reads its value in its first frame
  bool requiresWrite = false;

  struct ReadSettingsSys;
  struct WriteSettingsSys;
};

// Runs after the value reads: clears every enabled item's read request.
struct GameSettingsItem::ReadSettingsSys : SimpleSystem<GameSettingsItem> {
  void OnUpdateInstance(GameSettingsItem& item) override { item.requiresRead = false; }
};

// Runs after the value writes: clears every enabled item's write request.
struct GameSettingsItem::WriteSettingsSys : SimpleSystem<GameSettingsItem> {
  void OnUpdateInstance(GameSettingsItem& item) override { item.requiresWrite = false; }
};

}  // namespace kestrune
