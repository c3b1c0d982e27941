#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/render/particle_system.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The live particles of the ParticleSystem on the same object, copied out at the start of the
// force block and handed back at its end, so a ForceBuffer can act on them like on any group.
class ParticleSystemState : public AutoSystemData<ParticleSystemState> {
  KESTRUNE_COMPONENT(ParticleSystemState, AutoSystemData<ParticleSystemState>)

 public:
  static constexpr int kMaxParticles = 2048;
  static void DescribeFields(engine::FieldSet<ParticleSystemState>&) {}
  // Allocated once with the component and reused every tick.
  std::vector<engine::Particle> particles = std::vector<engine::Particle>(kMaxParticles);
  int count = 0;  // live particles copied this tick, at most kMaxParticles
};

// count := the first live particles of the object's particle system (at most kMaxParticles),
// copied into particles. Fails, with count 0, when the object has no ParticleSystem.
struct ParticleSystemReadStateSystem : SimpleSystem<ParticleSystemState> {
  void OnUpdateInstance(ParticleSystemState& state) override;
};
// A buffer whose target carries a ParticleSystemState gets count elements: the x and y of each
// particle's position and velocity.
struct ForceBuffer_ReadFromParticleSystem : UpdateSystem {
  void OnUpdate() override;
};
// Sets the velocity of each particle below both count and the buffer length to (x, y, 0) of its
// element, then frees the arrays. Forces reach particles only through ForceBuffer_Integrate.
struct ForceBuffer_WriteToParticleSystem : UpdateSystem {
  void OnUpdate() override;
};
// Hands the count particles back to the particle system; nothing without one.
struct ParticleSystemWriteStateSystem : SimpleSystem<ParticleSystemState> {
  void OnUpdateInstance(ParticleSystemState& state) override;
};

}  // namespace kestrune
