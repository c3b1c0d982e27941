#include "scenes/flow/level_analytics.h"

#include <string>

#include "engine/platform/analytics.h"

namespace kestrune {
namespace {
void Send(const std::string& event, const char* numberName, int number, const nlohmann::json& extra) {
  nlohmann::json parameters = nlohmann::json::object();
  parameters[numberName] = number;
  // The number comes first and keeps its value: an extra of the same name does not replace it.
  if (extra.is_object())
    for (const auto& [name, value] : extra.items())
      if (name != numberName) parameters[name] = value;
  engine::Analytics::CustomEvent(event, parameters);
}
}  // namespace

void LevelAnalytics::LevelStart(int level) { Send("level_start", "level_index", level, nlohmann::json::object()); }

void LevelAnalytics::LevelComplete(int level, const nlohmann::json& extra) {
  Send("level_complete", "level_index", level, extra);
}

void LevelAnalytics::LevelQuit(int level, const nlohmann::json& extra) { Send("level_quit", "level_index", level, extra); }

void LevelAnalytics::LevelUp(int newProgress) { Send("level_up", "new_level_index", newProgress, nlohmann::json::object()); }

}  // namespace kestrune
