#include "logic/sources/time_counter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void TimeCounter::DescribeFields(engine::FieldSet<TimeCounter>& f) {
  f.Add("tickInterval", &TimeCounter::tickInterval, {-1e9, 1e9})
      .Add("timeUntilNextTick", &TimeCounter::timeUntilNextTick, {-1e9, 1e9})
      .Add("tick", &TimeCounter::tick);
}

void TimeCounter::Advance(float dt) {
  if (timeUntilNextTick > 0) timeUntilNextTick -= dt;
  // Written with the minimum first so that an undefined interval also becomes the minimum.
  const float interval = std::max(kMinInterval, tickInterval);
  tickInterval = interval;
  if (!(timeUntilNextTick <= 0)) {
    if (std::isnan(timeUntilNextTick)) timeUntilNextTick = interval;  // a broken remainder restarts the interval
    return;
  }
  // One tick per interval that fits into the overshoot; a deficit of many intervals (a huge
  // authored remainder) is settled at once instead of step by step.
  double ticks = 0;
  const double missing = -static_cast<double>(timeUntilNextTick);
  if (missing / interval > 1000) {
    ticks = std::floor(missing / interval);
    timeUntilNextTick = static_cast<float>(-missing + ticks * interval);
  }
  while (timeUntilNextTick <= 0) {
    timeUntilNextTick += interval;
    ++ticks;
  }
  const double total = static_cast<double>(tick) + ticks;
  tick = total >= std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                            : static_cast<std::int32_t>(total);
}

void TimeCounter::Sys::OnUpdateInstance(TimeCounter& counter) { counter.Advance(engine::Clock::deltaTime()); }

template void engine::ComponentRegistry::Register<TimeCounter>();
template void SystemRegistry::Register<TimeCounter::Sys>(std::string_view);

}  // namespace kestrune
