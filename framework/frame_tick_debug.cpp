/*
 * Records one sample per update in each of two histories, taken from the manager's tick decision,
 * and throws when there is no manager.
 */
#include "framework/frame_tick_debug.h"

#include <stdexcept>

#include "framework/frame_tick_manager.h"

namespace kestrune {

void FrameTickDebug::Sys::OnUpdateInstance(FrameTickDebug& debug) {
  const FrameTickManager* manager = FirstInstance<FrameTickManager>::Object();
  if (!manager) throw std::runtime_error("FrameTickDebug needs a FrameTickManager");
  // A full history is cleared whole, so it starts again from one sample rather than dropping the
  // oldest.
  if (debug.tickCountHistory.valueCount == kCapacity) debug.tickCountHistory.Clear();
  if (debug.realTickDeltaTime.valueCount == kCapacity) debug.realTickDeltaTime.Clear();
  debug.tickCountHistory.Add(manager->isTick ? 1.0f : static_cast<float>(manager->skippedTickCount));
  debug.realTickDeltaTime.Add(manager->realTickDeltaTime);
}

}  // namespace kestrune
