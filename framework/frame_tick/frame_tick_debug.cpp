/*
 * Records two numbers per frame from the FrameTickManager, a tick count and the time between
 * ticks, in histories that fill up and start over.
 */
#include "framework/frame_tick/frame_tick_debug.h"

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void FrameTickDebug::Sys::OnUpdateInstance(FrameTickDebug& debug) {
  const FrameTickManager* manager = FirstInstance<FrameTickManager>::Object();
  if (!manager) throw std::runtime_error("FrameTickDebug needs a FrameTickManager");
  // Clearing has to come before the Add below, or the new value would be dropped with the old
  // ones. After an update a history thus holds 1 to 40 values.
  if (debug.tickCountHistory.valueCount == kCapacity) ValueHistoryUtils::Clear(debug.tickCountHistory);
  if (debug.realTickDeltaTime.valueCount == kCapacity) ValueHistoryUtils::Clear(debug.realTickDeltaTime);
  ValueHistoryUtils::Add(debug.tickCountHistory, manager->isTick ? 1.0f : static_cast<float>(manager->skippedTickCount));
  ValueHistoryUtils::Add(debug.realTickDeltaTime, manager->realTickDeltaTime);
}

template void engine::ComponentRegistry::Register<FrameTickDebug>();
template void SystemRegistry::Register<FrameTickDebug::Sys>(std::string_view);

}  // namespace kestrune
