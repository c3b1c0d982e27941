/*
 * Carries particles through the force buffers in four steps: copy the live particles into the
 * state, load their x and y into the buffers aimed at it, write the buffers' velocities back into
 * the state, and hand the state to the particle system. The steps share the state's count and
 * particles, so they must run in that order within a tick. Positions changed in a buffer are not
 * copied back.
 */
#include "physics/forces/particle_system_state.h"

#include <algorithm>
#include <fmt/format.h>
#include <span>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_jobs.h"

namespace kestrune {

namespace {
// Null both for a buffer without a target and for a target without particles; the callers then
// neither allocate nor free its arrays.
ParticleSystemState* StateOf(ForceBuffer& buffer) {
  engine::GameObject* target = ForceBufferTargetUtils::GetForceTarget(buffer.gameObject());
  return target ? target->GetComponent<ParticleSystemState>() : nullptr;
}
}  // namespace

void ParticleSystemReadStateSystem::OnUpdateInstance(ParticleSystemState& state) {
  // Reset before the throw below, so that a missing ParticleSystem leaves no count from an earlier
  // tick for the later steps.
  state.count = 0;
  const auto* system = state.GetComponent<engine::ParticleSystem>();
  if (!system)
    throw std::runtime_error(
        fmt::format("ParticleSystemState on '{}' needs a ParticleSystem on the same object", state.gameObject().name()));
  state.count = system->GetParticles(state.particles);
}

void ForceBuffer_ReadFromParticleSystem::OnUpdate() {
  ForEach<ForceBuffer>([](ForceBuffer& buffer) {
    ParticleSystemState* state = StateOf(buffer);
    if (!state) return;
    buffer.Allocate(state->count);
    for (int i = 0; i < state->count; ++i) {
      const engine::Particle& p = state->particles[static_cast<std::size_t>(i)];
      buffer.positions[static_cast<std::size_t>(i)] = {p.position.x, p.position.y};
      buffer.velocities[static_cast<std::size_t>(i)] = {p.velocity.x, p.velocity.y};
    }
  });
}

void ForceBuffer_WriteToParticleSystem::OnUpdate() {
  ForEach<ForceBuffer>([](ForceBuffer& buffer) {
    ParticleSystemState* state = StateOf(buffer);
    if (!state) return;
    // With count 100 and a buffer of 80 elements, particles 0 to 79 are changed and the rest keep
    // the velocity that was read.
    const int n = std::min(state->count, buffer.length());
    for (int i = 0; i < n; ++i) {
      // Components are checked one by one: (NaN, 3) is written as (0, 3, 0).
      const glm::vec2 v = ForceJobs::FiniteOrZero(buffer.velocities[static_cast<std::size_t>(i)]);
      state->particles[static_cast<std::size_t>(i)].velocity = {v.x, v.y, 0.0f};
    }
    buffer.Free();
  });
}

void ParticleSystemWriteStateSystem::OnUpdateInstance(ParticleSystemState& state) {
  auto* system = state.GetComponent<engine::ParticleSystem>();
  if (!system) return;
  // Entries from count on are leftovers of earlier ticks or defaults, so the span stops before
  // them.
  system->SetParticles(std::span<const engine::Particle>(state.particles.data(), static_cast<std::size_t>(state.count)));
}

template void engine::ComponentRegistry::Register<ParticleSystemState>();
template void SystemRegistry::Register<ParticleSystemReadStateSystem>(std::string_view);
template void SystemRegistry::Register<ForceBuffer_ReadFromParticleSystem>(std::string_view);
template void SystemRegistry::Register<ForceBuffer_WriteToParticleSystem>(std::string_view);
template void SystemRegistry::Register<ParticleSystemWriteStateSystem>(std::string_view);

}  // namespace kestrune
