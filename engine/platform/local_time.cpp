/*
 * Gives the fixed time while one is set, otherwise the system clock in the local time zone.
 */
#include "engine/platform/local_time.h"

#include <ctime>

namespace kestrune::engine {

namespace {
std::optional<LocalDateTime>& Fixed() {
  static std::optional<LocalDateTime> fixed;
  return fixed;
}
}  // namespace

LocalDateTime LocalTime::Now() {
  if (Fixed()) return *Fixed();
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm counts years from 1900 and months from 0, so 124 and 2 become March 2024.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void LocalTime::SetFixed(std::optional<LocalDateTime> time) { Fixed() = time; }

}  // namespace kestrune::engine
