#pragma once

#include <memory>
#include <string>

#include "engine/core/files/field_set.h"

namespace kestrune {

// The sideways spring chain of a network: each segment is pulled toward the mean of its two
// neighbours (springToNext) and back to the line (springToZero), both per second squared, and its
// velocity decays by exp(-damping × dt) each tick.
struct NormalPhysicsLineSimulationSettings {
  float springToNext = 2000;
  float springToZero = 100;
  float damping = 10;
  static NormalPhysicsLineSimulationSettings Default() { return {}; }
  static void DescribeFields(engine::FieldSet<NormalPhysicsLineSimulationSettings>& f);
};

// An authored settings file: {"settings": {"springToNext": 2000, "springToZero": 100,
// "damping": 10}}; a field left out keeps its default (assets/README.md).
struct NormalPhysicsLineSimulationSettingsAsset {
  NormalPhysicsLineSimulationSettings settings;
  static std::shared_ptr<NormalPhysicsLineSimulationSettingsAsset> LoadAsset(const std::string& path);
};

}  // namespace kestrune
