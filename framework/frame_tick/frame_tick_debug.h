#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "framework/collections/value_history.h"

namespace kestrune {

// Tick statistics for the performance display: ticks per frame and the time between ticks.
class FrameTickDebug : public AutoSystemData<FrameTickDebug> {
  KESTRUNE_COMPONENT(FrameTickDebug, AutoSystemData<FrameTickDebug>)

 public:
  static constexpr int kCapacity = 40;
  ValueHistory<float> tickCountHistory{kCapacity};   // 1 on a tick, else the skipped count
  ValueHistory<float> realTickDeltaTime{kCapacity};  // s

  // Frame order 17; a full history is emptied before the frame's value goes in.
  struct Sys : SimpleSystem<FrameTickDebug> {
    void OnUpdateInstance(FrameTickDebug& debug) override;
  };
};

}  // namespace kestrune
