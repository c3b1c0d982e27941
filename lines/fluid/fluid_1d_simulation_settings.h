#pragma once

#include <memory>
#include <string>

#include "engine/core/files/field_set.h"

namespace kestrune {

// How a network's fluid is stepped: sub-steps per tick, velocity damping per second, the push of
// a pressure difference and the share of a cell's neighbours' mean it takes each sub-step.
struct Fluid1DSimulationSettings {
  int iterationCount = 8;
  float drag = 0;
  float pressureForce = 0.1f;
  float diffusion = 0.1f;  // 0..1
  static Fluid1DSimulationSettings Default() { return {}; }
  static void DescribeFields(engine::FieldSet<Fluid1DSimulationSettings>& f);
};

// An authored settings file: {"settings": {"iterationCount": 8, "drag": 0, "pressureForce": 0.1,
// "diffusion": 0.1}}; a field left out keeps its default (assets/README.md).
struct Fluid1DSimulationSettingsAsset {
  Fluid1DSimulationSettings settings;
  static std::shared_ptr<Fluid1DSimulationSettingsAsset> LoadAsset(const std::string& path);
};

}  // namespace kestrune
