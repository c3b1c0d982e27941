#pragma once

#include <exception>
#include <string_view>

#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"

namespace kestrune {

// Per spawner or count keeper: which of its faults have been logged, so a fault that lasts is
// reported once instead of every frame. Not authored.
struct SpawnerReport {
  bool failed = false;  // cleared again by an update that succeeds
  bool capped = false;  // a count past the cap has been reported
  bool noted = false;   // a problem that did not end an update has been reported
};

struct SpawnerRun {
  // What one spawner update may make. A count beyond it comes from a wiring fault (a value node
  // writing a huge number); it is capped before any point is collected.
  static constexpr int kMaxSpawnsPerUpdate = 1000;

  // Runs one spawner's update. What it throws is logged once as an error naming the system and
  // the spawner object, and the caller's walk goes on with the next spawner.
  template <class F>
  static void Guarded(SpawnerReport& report, std::string_view system, const engine::GameObject& spawner,
                      F&& update) {
    try {
      update();
      report.failed = false;
    } catch (const std::exception& e) {
      if (!report.failed) LogFailure(system, spawner, e.what());
      report.failed = true;
    }
  }

  // The number of characters to make for count: 0 when it is not positive, at most
  // kMaxSpawnsPerUpdate (an error the first time a spawner passes it).
  static int Capped(int count, SpawnerReport& report, std::string_view system,
                    const engine::GameObject& spawner);

  // Logs, once per spawner, a problem that does not end its update (a child it must skip).
  static void ReportOnce(SpawnerReport& report, std::string_view system, const engine::GameObject& spawner,
                         std::string_view message, engine::LogLevel level = engine::LogLevel::Error);

 private:
  static void LogFailure(std::string_view system, const engine::GameObject& spawner, std::string_view message,
                         engine::LogLevel level = engine::LogLevel::Error);
};

}  // namespace kestrune
