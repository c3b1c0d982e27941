#include "framework/frame_tick/delta_time_debug.h"

#include "engine/loop/clock.h"

namespace kestrune {

void DeltaTimeDebug::Sys::OnUpdateInstance(DeltaTimeDebug& debug) {
  debug.deltaTime = engine::Clock::unscaledDeltaTime();
  // A zero-length frame (a capture step, a test) shows 0 frames per second, not infinity.
  debug.fps = debug.deltaTime > 0 ? 1.0f / debug.deltaTime : 0.0f;
  ValueHistoryUtils::Add(debug.deltaTimeHistory, debug.deltaTime);
}

}  // namespace kestrune
