#pragma once

#include "engine/core/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The live particles of the object's particle system, copied out and back each physics tick.
// This build has no engine particle system yet: count stays 0, so a buffer on particles reads
// no elements, and the read of the state reports that particles are not available.
class ParticleSystemState : public AutoSystemData<ParticleSystemState> {
  KESTRUNE_COMPONENT(ParticleSystemState, AutoSystemData<ParticleSystemState>)

 public:
  static constexpr int kMaxParticles = 2048;
  static void DescribeFields(engine::FieldSet<ParticleSystemState>&) {}
  int count = 0;  // live particles copied this tick, at most kMaxParticles
};

// Fails for every state, naming its object: particle systems are not available.
struct ParticleSystemReadStateSystem : SimpleSystem<ParticleSystemState> {
  void OnUpdateInstance(ParticleSystemState& state) override;
};
// A buffer whose target carries a ParticleSystemState gets count elements (none for now).
struct ForceBuffer_ReadFromParticleSystem : UpdateSystem {
  void OnUpdate() override;
};
// Frees the arrays of a buffer on particles; with no particle system there is nothing to move.
struct ForceBuffer_WriteToParticleSystem : UpdateSystem {
  void OnUpdate() override;
};
// Hands the particles back to the particle system: nothing while there is none.
struct ParticleSystemWriteStateSystem : SimpleSystem<ParticleSystemState> {
  void OnUpdateInstance(ParticleSystemState&) override {}
};

}  // namespace kestrune
