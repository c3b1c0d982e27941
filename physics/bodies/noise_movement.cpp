/*
 * Wobbles an object by sampling smooth noise along time. Placement reads the start position and
 * offsets stored by Awake, so that must run first.
 */
#include "physics/bodies/noise_movement.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/loop/clock.h"
#include "engine/platform/random.h"
#include "geometry/math/perlin_utils.h"

namespace kestrune {

void NoiseMovement::DescribeFields(engine::FieldSet<NoiseMovement>& f) {
  f.Add("noiseSpeed", &NoiseMovement::noiseSpeed, {-1e3, 1e3})
      .Add("noiseAmplitude", &NoiseMovement::noiseAmplitude, {-1e3, 1e3});
}

void NoiseMovement::Awake() {
  // Drawn from the shared seedable source, x first.
  offset.x = engine::Random::Range(0.0f, 9999.0f);
  // Separate offsets make objects that share a speed sample different stretches of noise.
  offset.y = engine::Random::Range(0.0f, 9999.0f);
  startPos = transform().localPosition();
}

void NoiseMovement::OnEnable() { Place(); }
void NoiseMovement::Update() { Place(); }
void NoiseMovement::OnDisable() { transform().SetLocalPosition({0, 0, 0}); }

void NoiseMovement::Place() {
  const float t = engine::Clock::time();
  // Subtracting 0.5 centres the swing: a sample of 0.75 with amplitude 0.1 shifts x by 0.025.
  const float nx = PerlinUtils::Noise((t + offset.x) * noiseSpeed, 0) - 0.5f;
  const float ny = PerlinUtils::Noise(0, (t + offset.y) * noiseSpeed) - 0.5f;
  // Computed from startPos each time rather than added to the current position, so the wobble
  // cannot drift.
  transform().SetLocalPosition(startPos + glm::vec3(nx, ny, 0) * noiseAmplitude);
}

template void engine::ComponentRegistry::Register<NoiseMovement>();

}  // namespace kestrune
