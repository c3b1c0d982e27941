/*
 * Formats the log lines of the settings read and write systems, all through one logger.
 */
#include "framework/settings/game_settings_item_value.h"

#include <fmt/format.h>

#include "framework/logging/advanced_log.h"

namespace kestrune {

void GameSettingsValueSystems::LogLine(std::string_view what, const std::string& key,
                                       const std::string& value) {
  static const AdvancedLog log = [] {
    AdvancedLog l;
    l.prefix = "GameSettings";
    l.mode = AdvancedLog::Mode::BuildOnly;
    return l;
  }();
  // For example, "Read settings", key "volume" and value "3" give "Read settings: volume 3".
  log.Log(fmt::format("{}: {} {}", what, key, value));
}

}  // namespace kestrune
