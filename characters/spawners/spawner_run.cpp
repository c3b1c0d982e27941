/*
 * Keeps one faulty spawner from flooding the log: counts are cut to a cap, and a message is
 * written only while its flag in the caller's SpawnerReport is unset, so the same report must be
 * passed on every update.
 */
#include "characters/spawners/spawner_run.h"

#include <fmt/format.h>

namespace kestrune {

int SpawnerRun::Capped(int count, SpawnerReport& report, std::string_view system,
                       const engine::GameObject& spawner) {
  if (count <= 0) return 0;
  if (count <= kMaxSpawnsPerUpdate) return count;
  // For a count of 1500 each call returns 1000, but only the first one logs the error.
  if (!report.capped)
    engine::Log::Error(fmt::format("{}: spawner '{}' was asked for {} characters at once; {} are made",
                                   system, spawner.name(), count, kMaxSpawnsPerUpdate));
  report.capped = true;
  return kMaxSpawnsPerUpdate;
}

void SpawnerRun::ReportOnce(SpawnerReport& report, std::string_view system, const engine::GameObject& spawner,
                            std::string_view message, engine::LogLevel level) {
  if (!report.noted) LogFailure(system, spawner, message, level);
  report.noted = true;
}

void SpawnerRun::LogFailure(std::string_view system, const engine::GameObject& spawner,
                            std::string_view message, engine::LogLevel level) {
  engine::Log::Write(level, fmt::format("{}: spawner '{}': {}", system, spawner.name(), message));
}

}  // namespace kestrune
