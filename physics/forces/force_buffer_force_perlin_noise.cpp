/*
 * Pushes elements with a 2D noise field that scrolls as its offset grows. Each tick first advances
 * the component's stored offset, then copies the state, and every element samples the noise at its
 * own shifted and scaled position. The element passes only read that copy and write their own
 * force, so they don't depend on each other's order.
 */
#include "physics/forces/force_buffer_force_perlin_noise.h"

#include <cmath>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_limits.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registration.h"
#include "geometry/math/perlin_utils.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_jobs.h"

namespace kestrune {

using engine::PhysicsLimits::kCoordinate;
using engine::PhysicsLimits::kForce;
using engine::PhysicsLimits::kSpeed;

// Holds the member defaults: speed (1, 1), scale (1, 1) and offset (0, 0). A new
// ForceBufferForce_PerlinNoise starts from a copy of it.
const PerlinNoiseState PerlinNoiseState::One{};

void PerlinNoiseState::DescribeFields(engine::FieldSet<PerlinNoiseState>& f) {
  f.Add("noiseSpeed", &PerlinNoiseState::noiseSpeed, kSpeed)
      .Add("noiseScale", &PerlinNoiseState::noiseScale, kCoordinate)
      .Add("noiseOffset", &PerlinNoiseState::noiseOffset, kCoordinate);
}

glm::vec2 PerlinNoiseStateUtils::GetInput(const PerlinNoiseState& state, glm::vec2 p) {
  const glm::vec2 shifted = p + state.noiseOffset;
  // The test uses the absolute value, so a negative scale still divides and mirrors the noise.
  // With p = (3, 4), offset (1, 0) and scale (2, 0) the result is (2, 0): the y axis is flat, and
  // scrolling along it has no effect.
  auto axis = [](float value, float scale) { return std::fabs(scale) < ForceJobs::kMinLength ? 0.0f : value / scale; };
  return {axis(shifted.x, state.noiseScale.x), axis(shifted.y, state.noiseScale.y)};
}

void ForceBufferForce_PerlinNoise::DescribeFields(engine::FieldSet<ForceBufferForce_PerlinNoise>& f) {
  f.Add("forceMultiplier", &ForceBufferForce_PerlinNoise::forceMultiplier, kForce)
      .Add("noiseState", &ForceBufferForce_PerlinNoise::noiseState);
}

void ForceBufferForce_PerlinNoiseSystem::OnUpdate() {
  const float dt = PhysicsTime::dt;
  ForEach<ForceBufferForce_PerlinNoise, ForceBuffer>([dt](ForceBufferForce_PerlinNoise& noise, ForceBuffer& buffer) {
    // Step writes to the component, so it runs once per tick outside the element loop; inside, the
    // offset would advance once per element. At speed 1 and dt = 0.02 the window moves 0.02 world
    // units.
    PerlinNoiseStateUtils::Step(noise.noiseState, dt);
    const PerlinNoiseState state = noise.noiseState;
    const glm::vec2 multiplier = noise.forceMultiplier;
    const glm::vec2* p = buffer.positions.data();
    glm::vec2* F = buffer.forces.data();
    ForceJobs::ForEachElement(buffer.length(), 1, [=](int i) {
      // The multiplier works per component, so a 0 in one axis leaves only the push along the
      // other.
      F[i] += PerlinUtils::GetVector2(PerlinNoiseStateUtils::GetInput(state, p[i])) * multiplier;
    });
  });
}

template void engine::ComponentRegistry::Register<ForceBufferForce_PerlinNoise>();
template void SystemRegistry::Register<ForceBufferForce_PerlinNoiseSystem>(std::string_view);

}  // namespace kestrune
