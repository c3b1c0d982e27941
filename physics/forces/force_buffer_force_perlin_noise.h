#pragma once

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A scrolling window onto 2D noise: the offset moves by noiseSpeed per second.
struct PerlinNoiseState {
  glm::vec2 noiseSpeed{1, 1};
  glm::vec2 noiseScale{1, 1};  // world units per noise unit
  glm::vec2 noiseOffset{0, 0};
  static const PerlinNoiseState One;
  static void DescribeFields(engine::FieldSet<PerlinNoiseState>& f);
};

struct PerlinNoiseStateUtils {
  static void Step(PerlinNoiseState& state, float dt) { state.noiseOffset += state.noiseSpeed * dt; }
  // (p + noiseOffset) / noiseScale per component; an axis whose scale is below 1e-5 in size
  // reads 0 there rather than dividing by it.
  static glm::vec2 GetInput(const PerlinNoiseState& state, glm::vec2 p);
};

// Adds smooth noise, scrolling over time, scaled per axis by forceMultiplier.
class ForceBufferForce_PerlinNoise : public AutoSystemData<ForceBufferForce_PerlinNoise> {
  KESTRUNE_COMPONENT(ForceBufferForce_PerlinNoise, AutoSystemData<ForceBufferForce_PerlinNoise>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferForce_PerlinNoise>& f);
  glm::vec2 forceMultiplier{10, 10};
  PerlinNoiseState noiseState = PerlinNoiseState::One;  // its offset is the one state kept between ticks
};

struct ForceBufferForce_PerlinNoiseSystem : UpdateSystem {
  void OnUpdate() override;
};

}  // namespace kestrune
