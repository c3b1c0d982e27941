#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A user-interface element that breathes: its local scale swings around baseScale in all three
// axes by real time, so the pulse goes on while the game is paused by the time scale.
class PulsateScale : public AutoSystemData<PulsateScale> {
  KESTRUNE_COMPONENT(PulsateScale, AutoSystemData<PulsateScale>)

 public:
  static void DescribeFields(engine::FieldSet<PulsateScale>& f);
  float frequency = 2;  // pulses per second
  float baseScale = 1;
  float amplitude = 0.01f;

  // Local scale := amplitude * sin(2 pi frequency t) + baseScale, t the real time since start.
  struct Sys : SimpleSystem<PulsateScale> {
    void OnUpdateInstance(PulsateScale& pulse) override;
  };
  // A stopped pulse leaves the element at scale (1, 1, 0).
  struct ReactiveSys : ReactiveDisableSystem<PulsateScale> {
    void OnDisable(PulsateScale& pulse) override;
  };
};

}  // namespace kestrune
