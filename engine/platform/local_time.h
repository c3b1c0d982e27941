#pragma once

#include <optional>

namespace kestrune::engine {

// A local calendar date and time of day.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1;    // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;   // 0..23, 0..59, 0..60
};

// The wall clock in the local time zone. Tests fix it so texts that carry the time can be
// compared exactly.
namespace LocalTime {
LocalDateTime Now();
// A fixed time returned by Now() from now on; nullopt goes back to the wall clock.
void SetFixed(std::optional<LocalDateTime> time);
}  // namespace LocalTime

}  // namespace kestrune::engine
