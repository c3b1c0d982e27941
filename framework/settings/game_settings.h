#pragma once

#include <string>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// The scene-wide names of the three stored settings (reached as the first enabled instance).
class GameSettings : public AutoSystemData<GameSettings> {
  KESTRUNE_COMPONENT(GameSettings, AutoSystemData<GameSettings>)

 public:
  static void DescribeFields(engine::FieldSet<GameSettings>& f);

  engine::Handle<engine::GameObject> exhibitionMode;  // carries a bool setting
  engine::Handle<engine::GameObject> progress;        // carries an int setting
  engine::Handle<engine::GameObject> language;        // carries a string setting
};

// Reading and changing settings by their objects. A set only marks the value for writing; the
// write systems store it near the end of the frame. Each operation fails when the object is
// none or lacks the matching component.
struct GameSettingsUtils {
  static bool GetBool(const engine::GameObject* settingObject);
  static int GetInt(const engine::GameObject* settingObject);
  static const std::string& GetString(const engine::GameObject* settingObject);
  static void SetBool(engine::GameObject* settingObject, bool value);
  static void SetInt(engine::GameObject* settingObject, int value);
  static void SetString(engine::GameObject* settingObject, const std::string& value);
};

}  // namespace kestrune
