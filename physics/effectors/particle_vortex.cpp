#include "physics/effectors/particle_vortex.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/transform.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registration.h"
#include "geometry/math/float_math.h"

namespace kestrune {

void ParticleSystemTarget::DescribeFields(engine::FieldSet<ParticleSystemTarget>& f) {
  f.Add("targetParticleSystems", &ParticleSystemTarget::targetParticleSystems);
}

void ParticleVortex::DescribeFields(engine::FieldSet<ParticleVortex>& f) {
  constexpr engine::NumberRange kForce{-1e6, 1e6};
  f.Add("startDownForce", &ParticleVortex::startDownForce, kForce)
      .Add("endDownForce", &ParticleVortex::endDownForce, kForce)
      .Add("startTangentForce", &ParticleVortex::startTangentForce, kForce)
      .Add("endTangentForce", &ParticleVortex::endTangentForce, kForce)
      .Add("startCenterForce", &ParticleVortex::startCenterForce, kForce)
      .Add("endCenterForce", &ParticleVortex::endCenterForce, kForce)
      .Add("startPos", &ParticleVortex::startPos, kForce)
      .Add("endPos", &ParticleVortex::endPos, kForce)
      .Add("lerp", &ParticleVortex::lerp, kForce);
}

ParticleVortexForceSystem::ParticleVortexForceSystem() : buffer_(kMaxParticles) {}

void ParticleVortexForceSystem::OnUpdateInstance(ParticleVortex& vortex) {
  systems_.clear();
  if (auto* own = vortex.GetComponent<engine::ParticleSystem>()) systems_.push_back(own);
  if (auto* target = vortex.GetComponent<ParticleSystemTarget>())
    for (const auto& object : target->targetParticleSystems)
      if (object)
        if (auto* system = object->GetComponent<engine::ParticleSystem>()) systems_.push_back(system);
  if (systems_.empty()) return;

  vortex.lerp = Clamp01(vortex.lerp);
  const float scale = vortex.lerp * PhysicsTime::dt;
  const engine::Transform& axis = vortex.transform();
  const glm::vec3 up(0, 1, 0);
  for (engine::ParticleSystem* system : systems_) {
    const int n = system->GetParticles(buffer_);
    for (int i = 0; i < n; ++i) {
      engine::Particle& p = buffer_[static_cast<std::size_t>(i)];
      const glm::vec3 l = axis.InverseTransformPoint(p.position);
      const glm::vec3 q(l.x, 0, l.z);
      const float t = InverseLerp(vortex.startPos, vortex.endPos, l.y);
      const glm::vec3 tangent = glm::cross(q, up) * Lerp(vortex.startTangentForce, vortex.endTangentForce, t);
      const glm::vec3 down = glm::vec3(0, -1, 0) * Lerp(vortex.startDownForce, vortex.endDownForce, t);
      const glm::vec3 centre = -q * Lerp(vortex.startCenterForce, vortex.endCenterForce, t);
      // Back to world through the vortex's frame, the one the forces were found in, so a target
      // system turned otherwise is still stirred about the vortex's axis.
      p.velocity += axis.TransformDirection(tangent + down + centre) * scale;
    }
    system->SetParticles(std::span<const engine::Particle>(buffer_.data(), static_cast<std::size_t>(n)));
  }
}

template void engine::ComponentRegistry::Register<ParticleSystemTarget>();
template void engine::ComponentRegistry::Register<ParticleVortex>();
template void SystemRegistry::Register<ParticleVortexForceSystem>(std::string_view);

}  // namespace kestrune
