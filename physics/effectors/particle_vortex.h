#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <span>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/render/particle_system.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Further particle systems a vortex on the same object stirs.
class ParticleSystemTarget : public AutoSystemData<ParticleSystemTarget> {
  KESTRUNE_COMPONENT(ParticleSystemTarget, AutoSystemData<ParticleSystemTarget>)

 public:
  static void DescribeFields(engine::FieldSet<ParticleSystemTarget>& f);
  std::vector<engine::Handle<engine::GameObject>> targetParticleSystems;
};

// Spins particles around the object's local vertical axis, pulls them down and toward that
// axis; each force grows from its start value at local height startPos to its end value at
// endPos. lerp scales all three (0..1). Turned 90 degrees about x, its axis points into the
// screen and it swirls particles in the screen plane.
class ParticleVortex : public AutoSystemData<ParticleVortex> {
  KESTRUNE_COMPONENT(ParticleVortex, AutoSystemData<ParticleVortex>)

 public:
  static void DescribeFields(engine::FieldSet<ParticleVortex>& f);
  float startDownForce = 1;
  float endDownForce = 10;
  float startTangentForce = 10;
  float endTangentForce = 30;
  float startCenterForce = 10;
  float endCenterForce = 50;
  float startPos = 30;
  float endPos = 45;
  float lerp = 1;
};

// Stirs the object's own particle system, then those of ParticleSystemTarget, over the physics
// step; only the first 2048 particles of each system.
class ParticleVortexForceSystem : public SimpleSystem<ParticleVortex> {
 public:
  static constexpr int kMaxParticles = 2048;
  void OnUpdateInstance(ParticleVortex& vortex) override;

  // The vortex's transform, read once per vortex and tick rather than per particle.
  struct VortexFrame {
    glm::quat rotation{1, 0, 0, 0};
    glm::mat4 worldToLocal{1.0f};
    glm::vec3 origin{0.0f};
    bool translationOnly = true;
    static VortexFrame Of(const engine::Transform& axis);
  };
  // Adds the vortex's forces over `scale` seconds (lerp times the step) to these particles' velocities.
  static void Stir(const ParticleVortex& vortex, const VortexFrame& frame, std::span<engine::Particle> particles,
                   float scale);

 private:
  std::vector<engine::ParticleSystem*> systems_;
};

}  // namespace kestrune
