#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/files/field_set.h"
#include "engine/loop/behaviour.h"

namespace kestrune {

// Wobbles the object around its local start position by smooth noise every frame. Disabling it
// puts the object at its parent's origin, not back at the start.
class NoiseMovement : public engine::Behaviour {
  KESTRUNE_COMPONENT(NoiseMovement, engine::Behaviour)

 public:
  static void DescribeFields(engine::FieldSet<NoiseMovement>& f);
  glm::vec3 startPos{0.0f};  // local position when it woke
  glm::vec2 offset{0.0f};    // random noise offsets in 0..9999, drawn on wake
  float noiseSpeed = 2;
  float noiseAmplitude = 0.1f;  // world units of the full noise swing

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Place();
};

}  // namespace kestrune
