#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "framework/collections/value_history.h"

namespace kestrune {

// Frame-time statistics for the performance display.
class DeltaTimeDebug : public AutoSystemData<DeltaTimeDebug> {
  KESTRUNE_COMPONENT(DeltaTimeDebug, AutoSystemData<DeltaTimeDebug>)

 public:
  ValueHistory<float> deltaTimeHistory{120};  // unscaled frame deltas, newest first
  float deltaTime = 0;                        // s, unscaled
  float fps = 0;                              // 1 / deltaTime

  // Records one frame of `unscaledDelta` seconds (frame order 14).
  struct Sys : SimpleSystem<DeltaTimeDebug> {
    void OnUpdateInstance(DeltaTimeDebug& debug) override;
  };
};

}  // namespace kestrune
