#pragma once

#include <string>
#include <string_view>

#include "engine/platform/preference_store.h"
#include "framework/settings/game_settings_item.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The read and write systems shared by the three value components. V is the value component;
// V::Stored says how its value kind sits in the preference store:
//   static Value Read(const PreferenceStore&, const std::string& key, const Value& defaultValue);
//   static bool Write(PreferenceStore&, const std::string& key, const Value& value);  // false: not saved
//   static std::string Text(const Value&);  // as the log shows it
namespace GameSettingsValueSystems {

// Writes a line through the settings logger: tag "GameSettings", outside the development mode
// only, preceded by the local time of day.
void LogLine(std::string_view what, const std::string& key, const std::string& value);

template <class V>
struct Read : UpdateSystem {
  void OnUpdate() override {
    UpdateSystem::ForEach<V, GameSettingsItem>([](V& value, GameSettingsItem& item) {
      if (!item.requiresRead) return;
      value.currentValue = V::Stored::Read(engine::Preferences::store(), item.prefsName, value.defaultValue);
      LogLine("Read settings", item.prefsName, V::Stored::Text(value.currentValue));
    });
  }
};

template <class V>
struct Write : UpdateSystem {
  void OnUpdate() override {
    UpdateSystem::ForEach<V, GameSettingsItem>([](V& value, GameSettingsItem& item) {
      if (!item.requiresWrite) return;
      // A write that failed is not reported as saved; the store has said why it failed.
      if (V::Stored::Write(engine::Preferences::store(), item.prefsName, value.currentValue))
        LogLine("Saved settings", item.prefsName, V::Stored::Text(value.currentValue));
    });
  }
};

}  // namespace GameSettingsValueSystems

}  // namespace kestrune
