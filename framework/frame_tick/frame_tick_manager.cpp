/*
 * Turns a variable frame rate into ticks. The debug keys are handled first and may change the
 * mode, change the time scale or ask for a step; Decide then takes the frame delta and sets
 * isTick, which tick-only systems and the frame-tick physics group test later in the frame. The
 * outcome lives on the manager, so both systems must have run before a reader looks at it.
 */
#include "framework/frame_tick/frame_tick_manager.h"

#include "engine/core/objects/component_registration.h"
#include "engine/input/keyboard.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void FrameTickManager::DescribeFields(engine::FieldSet<FrameTickManager>& f) {
  f.Add("fps", &FrameTickManager::fps)
      .Add("updateMode", &FrameTickManager::updateMode)
      .Add("updateEveryFrame", &FrameTickManager::updateEveryFrame)
      .Add("fastForward", &FrameTickManager::fastForward);
}

float FrameTickManager::TickLength() {
  if (fps < 1) {
    if (!warnedFps_) {
      engine::Log::Warning(fmt::format("FrameTickManager ({}): fps {} is below 1, using 1", name(), fps));
      warnedFps_ = true;
    }
    return 1.0f;
  }
  return 1.0f / static_cast<float>(fps);
}

void FrameTickPrepareSystem::OnUpdateInstance(FrameTickManager& manager) { Decide(manager, engine::Clock::deltaTime()); }

void FrameTickPrepareSystem::Decide(FrameTickManager& m, float dt) {
  m.isTick = false;
  m.skippedTickCount = 0;
  m.tickDeltaTime = m.TickLength();

  if (m.updateMode == FrameTickManager::UpdateMode::Manual) {
    if (m.skipFrame) {
      m.isTick = true;
      m.skipFrame = false;
    }
    // Keeping the reference at the current time while in Manual stops the return to Auto from
    // counting the whole pause as missed ticks.
    m.tickReferenceTime = m.localTime;
  } else if (m.updateEveryFrame) {
    m.isTick = true;
    m.tickReferenceTime = m.localTime;
    m.skippedTickCount = 0;
    m.realTickDeltaTime = m.tickDeltaTime;
  } else {
    // A tick once the time since the last one, plus 0.6 of this frame, reaches a tick length;
    // the phase restarts at the tick frame's own time.
    const int n = static_cast<int>(std::floor((m.localTime + 0.6f * dt - m.tickReferenceTime) / m.tickDeltaTime));
    // At 24 fps (0.0417 s) with frames of 0.0167 s and a reference of 0, local times 0, 0.0167 and
    // 0.0333 give n = 0, 0 and 1, so the third frame ticks.
    if (n >= 1) {
      m.isTick = true;
      m.realTickDeltaTime = m.localTime - m.tickReferenceTime;
      m.tickReferenceTime = m.localTime;
    }
    // A 0.1 s frame that begins 0.1 s after the last tick gives (0.1 + 0.06) / 0.0417 = 3.84, so n
    // is 3: one tick is taken and two count as skipped.
    m.skippedTickCount = std::max(0, n - 1);
  }

  if (m.isTick) {
    m.tickCount += 1;
    m.time += m.tickDeltaTime;
  }
  m.localTime += dt;
}

void FrameTickDebugInputSystem::OnUpdateInstance(FrameTickManager& m) {
  using Mode = FrameTickManager::UpdateMode;
  // Set before the keys are read, so the Escape press that leaves stepping or fast-forward is
  // still blocked in its own frame.
  m.blockEscape = m.fastForward || m.updateMode == Mode::Manual;
  if (!engine::Device::info().isEditor) return;
  using engine::KeyCode;
  namespace Keyboard = engine::Keyboard;
  if (Keyboard::GetKeyDown(KeyCode::T)) {
    m.fastForward = false;
    engine::Clock::SetTimeScale(1);
    // From Auto the first T only stops the ticks; a later press requests one, which Decide uses
    // up.
    if (m.updateMode != Mode::Auto)
      m.skipFrame = true;
    else
      m.updateMode = Mode::Manual;
  }
  if (Keyboard::GetKeyDown(KeyCode::Escape)) {
    m.fastForward = false;
    engine::Clock::SetTimeScale(1);
    m.updateMode = Mode::Auto;
  }
  if (Keyboard::GetKeyDown(KeyCode::F)) {
    m.fastForward = true;
    engine::Clock::SetTimeScale(5);
    m.updateMode = Mode::Auto;
  }
}

template void engine::ComponentRegistry::Register<FrameTickManager>();
template void SystemRegistry::Register<FrameTickDebugInputSystem>(std::string_view);
template void SystemRegistry::Register<FrameTickPrepareSystem>(std::string_view);
template void SystemRegistry::Register<FrameTickProfileSystem>(std::string_view);

}  // namespace kestrune
