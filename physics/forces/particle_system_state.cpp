#include "physics/forces/particle_system_state.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/component_registration.h"
#include "framework/system/system_registration.h"
#include "physics/forces/force_buffer.h"

namespace kestrune {

namespace {
ParticleSystemState* StateOf(ForceBuffer& buffer) {
  engine::GameObject* target = ForceBufferTargetUtils::GetForceTarget(buffer.gameObject());
  return target ? target->GetComponent<ParticleSystemState>() : nullptr;
}
}  // namespace

void ParticleSystemReadStateSystem::OnUpdateInstance(ParticleSystemState& state) {
  state.count = 0;
  throw std::runtime_error(fmt::format(
      "ParticleSystemState on '{}': particle systems are not available in this build, so no particle is moved",
      state.gameObject().name()));
}

void ForceBuffer_ReadFromParticleSystem::OnUpdate() {
  ForEach<ForceBuffer>([](ForceBuffer& buffer) {
    if (ParticleSystemState* state = StateOf(buffer)) buffer.Allocate(state->count);
  });
}

void ForceBuffer_WriteToParticleSystem::OnUpdate() {
  ForEach<ForceBuffer>([](ForceBuffer& buffer) {
    if (StateOf(buffer)) buffer.Free();
  });
}

template void engine::ComponentRegistry::Register<ParticleSystemState>();
template void SystemRegistry::Register<ParticleSystemReadStateSystem>(std::string_view);
template void SystemRegistry::Register<ForceBuffer_ReadFromParticleSystem>(std::string_view);
template void SystemRegistry::Register<ForceBuffer_WriteToParticleSystem>(std::string_view);
template void SystemRegistry::Register<ParticleSystemWriteStateSystem>(std::string_view);

}  // namespace kestrune
