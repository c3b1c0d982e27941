#pragma once

#include "framework/system/all_instances.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A per-instance system that runs only on frame ticks; on other frames, and without a frame-tick
// manager, it does nothing.
template <class T>
class FrameTickSystem : public SimpleSystem<T> {
 public:
  void OnUpdate() override {
    const FrameTickManager* manager = FirstInstance<FrameTickManager>::Object();
    if (!manager || !manager->isTick) return;
    SimpleSystem<T>::OnUpdate();
  }
};

}  // namespace kestrune
