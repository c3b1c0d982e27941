/*
 * Fits audio latency and texture size to the device through two independent systems. Both read the
 * platform from the device info; the second also reads the memory size and logs its choice.
 */
#include "framework/platform/init_settings_systems.h"

#include "engine/platform/device.h"
#include "framework/system/system_registration.h"

namespace kestrune {

using engine::RuntimePlatform;

void Init_AudioSettingsSystem::OnUpdate() {
  // Starts from the current configuration because the reset takes a whole one, and only the buffer
  // size is to change.
  engine::AudioConfiguration config = engine::Device::GetAudioConfiguration();
  const RuntimePlatform platform = engine::Device::info().platform;
  const bool windows = platform == RuntimePlatform::WindowsPlayer || platform == RuntimePlatform::WindowsEditor;
  config.dspBufferSize = windows ? 1024 : 256;
  engine::Device::ResetAudioConfiguration(config);
}

const AdvancedLog& Init_QualitySettings::log() {
  static const AdvancedLog logger{AdvancedLog::Mode::BuildOnly, "Init Quality", {}};
  return logger;
}

void Init_QualitySettings::OnUpdate() {
  const engine::DeviceInfo& device = engine::Device::info();
  log().Log("memory: " + std::to_string(device.systemMemoryMB));
  if (device.platform == RuntimePlatform::WebGLPlayer) {
    log().Log("use full resolution textures for webgl");
    // Leaves masterTextureLimit as it was.
    return;
  }
  // A limit of 1 skips the largest mip level, which halves width and height: 1799 MB gives 1, 1800
  // MB gives 0.
  const int limit = device.systemMemoryMB < kLowMemoryMB ? 1 : 0;
  log().Log("set master texture limit: " + std::to_string(limit));
  engine::Device::settings().masterTextureLimit = limit;
}

template void SystemRegistry::Register<Init_AudioSettingsSystem>(std::string_view);
template void SystemRegistry::Register<Init_QualitySettings>(std::string_view);

}  // namespace kestrune
