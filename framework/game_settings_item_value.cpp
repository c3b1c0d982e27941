/*
 * Writes one log line for a settings event, stamped with local time, and stays silent in the
 * editor.
 */
#include "framework/game_settings_item_value.h"

#include <fmt/format.h>
#include <ctime>

#include "engine/platform/device.h"
#include "engine/platform/log.h"

namespace kestrune {

void GameSettingsValueSystems::LogLine(std::string_view what, const std::string& key,
                                       const std::string& value) {
  if (engine::Device::info().isEditor) return;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's own struct, so no static buffer is shared between threads.
  localtime_r(&now, &local);
  // Only minutes and seconds are padded, so seven seconds after 9:05 prints as 9:05:07.
  engine::Log::Info(fmt::format("{}:{:02}:{:02} – [ GameSettings ] {}: {} {}", local.tm_hour, local.tm_min,
                                local.tm_sec, what, key, value));
}

}  // namespace kestrune
