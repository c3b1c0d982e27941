/*
 * Publishes the tick time as one static; with no manager the loop writes nothing and the last
 * value stays.
 */
#include "framework/frame_tick/time_manager.h"

#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void TimeManagerSystem::OnUpdate() {
  ForEach<FrameTickManager>([](FrameTickManager& manager) { TimeManager::frameTickTime = manager.time; });
}

template void SystemRegistry::Register<TimeManagerSystem>(std::string_view);

}  // namespace kestrune
