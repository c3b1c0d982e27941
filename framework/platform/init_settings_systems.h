#pragma once

#include "framework/logging/advanced_log.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Run once when the bootstrap starts (InitSystemGroup 1 and 2).

// DSP buffer of 1024 samples on Windows, 256 elsewhere; the rest of the audio configuration kept.
struct Init_AudioSettingsSystem : UpdateSystem {
  void OnUpdate() override;
};

// Half-resolution textures on devices below 1800 MB, except on the web.
struct Init_QualitySettings : UpdateSystem {
  static constexpr int kLowMemoryMB = 1800;
  static const AdvancedLog& log();
  void OnUpdate() override;
};

}  // namespace kestrune
