#pragma once

#include "framework/system/update_system.h"

namespace kestrune {

// The tick time for code that doesn't look up the frame-tick manager.
struct TimeManager {
  static inline float frameTickTime = 0;  // s, copy of FrameTickManager::time, made every frame
};

// Copies every frame-tick manager's time into TimeManager (frame order 21; the last one wins).
class TimeManagerSystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

}  // namespace kestrune
