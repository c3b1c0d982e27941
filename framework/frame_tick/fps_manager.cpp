/*
 * Works out a vsync divisor and a target frame rate from the wanted rate and the display's refresh
 * rate, then writes both into the engine's settings. The result is also kept in the component's
 * fields. It needs a FrameTickManager and a GamePlatform in the scene and throws without them.
 */
#include "framework/frame_tick/fps_manager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/device.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/platform/game_platform.h"
#include "framework/system/system_registration.h"

namespace kestrune {

using engine::RuntimePlatform;

void FpsManager::DescribeFields(engine::FieldSet<FpsManager>& f) {
  f.Add("ingameState", &FpsManager::ingameState).Add("limitGameFps", &FpsManager::limitGameFps);
}

void FpsManager::Sys::OnUpdateInstance(FpsManager& m) {
  const bool unlimited = !m.ingameState.ref().activeSelf() || !m.limitGameFps;
  FrameTickManager* tick = FirstInstance<FrameTickManager>::Object();
  if (!tick) throw std::runtime_error("FpsManager needs a FrameTickManager for the tick rate");
  // The tick rate as the tick decision uses it (below 1 counts as 1), so the division below is safe.
  int fps = std::max(1, tick->fps);

  // The game's platform, not the device's: in the development mode an override may stand in.
  const GamePlatform* game = FirstInstance<GamePlatform>::Object();
  if (!game) throw std::runtime_error("FpsManager needs a GamePlatform for the platform");
  const RuntimePlatform platform = game->platform;
  const engine::DeviceInfo& device = engine::Device::info();
  // The rate is read once and kept until the flag is set again. The flag starts true, so the
  // initial refreshRate of 0 is replaced before it is used below.
  if (m.requireRefreshRateUpdate) {
    if (platform == RuntimePlatform::IPhonePlayer)
      m.refreshRate = 120;
    else
      m.refreshRate = device.refreshRate > 0 ? device.refreshRate : 60;
    m.requireRefreshRateUpdate = false;
  }

  if (unlimited) fps = m.refreshRate;
  m.desiredFrameRate = fps;
  // Refreshes per frame. Dividing by 0.98 lets a display slightly under a multiple still count as
  // one: 59 Hz at 30 fps gives 2.007, so 2, where plain division would give 1.97 and so 1. A
  // wanted rate above the refresh rate would give 0, which is raised to 1.
  const int v = std::max(1, static_cast<int>(std::floor(static_cast<float>(m.refreshRate) / 0.98f / static_cast<float>(fps))));

  if (platform == RuntimePlatform::WebGLPlayer) {
    m.vsyncCount = v;
    m.targetFrameRate = 0;
  } else if (platform == RuntimePlatform::IPhonePlayer) {
    m.targetFrameRate = m.desiredFrameRate;
    m.vsyncCount = 0;
  } else {
    m.vsyncCount = v;
    // Integer division: 59 Hz with a divisor of 2 gives 29.
    m.targetFrameRate = m.refreshRate / v;
  }

  engine::ApplicationSettings& settings = engine::Device::settings();
  settings.targetFrameRate = m.targetFrameRate;
  settings.vSyncCount = m.vsyncCount;
}

template void engine::ComponentRegistry::Register<FpsManager>();
template void SystemRegistry::Register<FpsManager::Sys>(std::string_view);

}  // namespace kestrune
