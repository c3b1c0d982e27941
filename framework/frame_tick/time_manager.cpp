#include "framework/frame_tick/time_manager.h"

#include "framework/frame_tick/frame_tick_manager.h"

namespace kestrune {

void TimeManagerSystem::OnUpdate() {
  ForEach<FrameTickManager>([](FrameTickManager& manager) { TimeManager::frameTickTime = manager.time; });
}

}  // namespace kestrune
