/*
 * Changes the velocities of live particles so that they swirl about a vortex object's local y
 * axis. OnUpdateInstance gathers the particle systems to stir, reads the vortex's transform once
 * into a VortexFrame and hands both to Stir, one system at a time. Stir works out the forces in
 * the vortex's local space and turns them back, so it takes particle positions and velocities as
 * world values.
 */
#include "physics/effectors/particle_vortex.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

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
  // The same wide range serves the heights and lerp too, so a lerp outside 0..1 can be loaded;
  // OnUpdateInstance clamps it.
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

void ParticleVortexForceSystem::OnUpdateInstance(ParticleVortex& vortex) {
  // Shared between vortices, so it starts empty for each. Nothing removes duplicates: a system
  // that is also listed as a target is stirred twice in one step.
  systems_.clear();
  if (auto* own = vortex.GetComponent<engine::ParticleSystem>()) systems_.push_back(own);
  if (auto* target = vortex.GetComponent<ParticleSystemTarget>())
    for (const auto& object : target->targetParticleSystems)
      if (object)
        if (auto* system = object->GetComponent<engine::ParticleSystem>()) systems_.push_back(system);
  if (systems_.empty()) return;

  // Written back to the component, so a lerp of 3 reads as 1 from then on.
  vortex.lerp = Clamp01(vortex.lerp);
  const VortexFrame frame = VortexFrame::Of(vortex.transform());
  for (engine::ParticleSystem* system : systems_)
    Stir(vortex, frame, system->LiveParticles(kMaxParticles), vortex.lerp * PhysicsTime::dt);
}

ParticleVortexForceSystem::VortexFrame ParticleVortexForceSystem::VortexFrame::Of(const engine::Transform& axis) {
  const glm::mat4& m = axis.localToWorldMatrix();
  VortexFrame f;
  f.rotation = axis.rotation();
  // Under a plain translation the inverse is the translation taken back, as
  // Transform::InverseTransformPoint takes it, so the results match it bit for bit.
  f.translationOnly =
      m[0] == glm::vec4(1, 0, 0, 0) && m[1] == glm::vec4(0, 1, 0, 0) && m[2] == glm::vec4(0, 0, 1, 0) && m[3].w == 1.0f;
  f.origin = glm::vec3(m[3]);
  // Under a plain translation worldToLocal stays the identity, so Stir has to check
  // translationOnly and subtract origin instead.
  if (!f.translationOnly) f.worldToLocal = glm::inverse(m);
  return f;
}

void ParticleVortexForceSystem::Stir(const ParticleVortex& vortex, const VortexFrame& frame,
                                     std::span<engine::Particle> particles, float scale) {
  const glm::vec3 up(0, 1, 0);
  for (engine::Particle& p : particles) {
    const glm::vec3 l = frame.translationOnly ? p.position - frame.origin
                                              : glm::vec3(frame.worldToLocal * glm::vec4(p.position, 1.0f));
    // The offset from the axis with the height dropped, in local units. It isn't normalised, so
    // the tangent and centre forces grow with distance from the axis.
    const glm::vec3 q(l.x, 0, l.z);
    // With the default heights 30 and 45, a particle at local height 37.5 gets t = 0.5, and so a
    // down force of 5.5, halfway from 1 to 10.
    const float t = InverseLerp(vortex.startPos, vortex.endPos, l.y);
    // For q = (2, 0, 0) the cross product is (0, 0, 2), at right angles to the offset and as long;
    // a force of 10 makes it (0, 0, 20).
    const glm::vec3 tangent = glm::cross(q, up) * Lerp(vortex.startTangentForce, vortex.endTangentForce, t);
    const glm::vec3 down = glm::vec3(0, -1, 0) * Lerp(vortex.startDownForce, vortex.endDownForce, t);
    const glm::vec3 centre = -q * Lerp(vortex.startCenterForce, vortex.endCenterForce, t);
    // Back to world through the vortex's frame, the one the forces were found in, so a target
    // system turned otherwise is still stirred about the vortex's axis.
    p.velocity += (frame.rotation * (tangent + down + centre)) * scale;
  }
}

template void engine::ComponentRegistry::Register<ParticleSystemTarget>();
template void engine::ComponentRegistry::Register<ParticleVortex>();
template void SystemRegistry::Register<ParticleVortexForceSystem>(std::string_view);

}  // namespace kestrune
