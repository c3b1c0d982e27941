#pragma once

#include <cstdint>

#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A clock that counts elapsed intervals. A new counter (nothing left until the next tick) counts
// its first tick in its first update; a long frame counts several.
class TimeCounter : public AutoSystemData<TimeCounter> {
  KESTRUNE_COMPONENT(TimeCounter, AutoSystemData<TimeCounter>)

 public:
  static constexpr float kMinInterval = 0.01f;  // s
  static void DescribeFields(engine::FieldSet<TimeCounter>& f);
  float tickInterval = 1;       // s; raised to kMinInterval (and stored so) at each update
  float timeUntilNextTick = 0;  // s
  std::int32_t tick = 0;        // saturates at the int maximum

  // Advances the counter by dt seconds of frame time.
  void Advance(float dt);

  struct Sys : SimpleSystem<TimeCounter> {
    void OnUpdateInstance(TimeCounter& counter) override;
  };
};

}  // namespace kestrune
