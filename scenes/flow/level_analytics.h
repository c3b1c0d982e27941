#pragma once

#include <nlohmann/json.hpp>

namespace kestrune {

// The standard level events of the analytics service. Each sends one custom event whose
// parameters are the level number under its own name, then the extra parameters.
struct LevelAnalytics {
  // "level_start" with "level_index".
  static void LevelStart(int level);
  // "level_complete" with "level_index" and the extra ("seconds_played").
  static void LevelComplete(int level, const nlohmann::json& extra);
  // "level_quit" with "level_index" and the extra ("seconds_played").
  static void LevelQuit(int level, const nlohmann::json& extra);
  // "level_up" with "new_level_index".
  static void LevelUp(int newProgress);
};

}  // namespace kestrune
