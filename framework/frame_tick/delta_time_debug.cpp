#include "framework/frame_tick/delta_time_debug.h"

#include "engine/core/objects/component_registration.h"
#include "engine/loop/clock.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void DeltaTimeDebug::Sys::OnUpdateInstance(DeltaTimeDebug& debug) {
  debug.deltaTime = engine::Clock::unscaledDeltaTime();
  // A zero-length frame (a capture step, a test) shows 0 frames per second, not infinity.
  debug.fps = debug.deltaTime > 0 ? 1.0f / debug.deltaTime : 0.0f;
  ValueHistoryUtils::Add(debug.deltaTimeHistory, debug.deltaTime);
}

template void engine::ComponentRegistry::Register<DeltaTimeDebug>();
template void SystemRegistry::Register<DeltaTimeDebug::Sys>(std::string_view);

}  // namespace kestrune
