#include "physics/physics_systems.h"

#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"
#include "physics/effector_2d.h"
#include "physics/on_collision_enter_collector.h"
#include "physics/on_collision_stay_collector.h"
#include "physics/particle_bounds_from_world_rect.h"
#include "physics/particle_vortex.h"
#include "physics/physics_body_1d.h"
#include "physics/physics_rigidbody_pool.h"
#include "physics/randomize_constant_force_2d.h"
#include "physics/rigidbody_2d_clamp_max_speed.h"
#include "physics/rigidbody_2d_group.h"

namespace kestrune {

void RegisterPhysicsSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(Rigidbody2DGroupFromCharacterReference::Sys));
  registry.Register(KESTRUNE_SYSTEM(Rigidbody2DGroupFromChildren::Sys));
  registry.Register(KESTRUNE_SYSTEM(Effector2DSystem));
  registry.Register(KESTRUNE_SYSTEM(ParticleVortexForceSystem));
  registry.Register(KESTRUNE_SYSTEM(Physics1DConstantForceSystem_FixedUpdate));
  registry.Register(KESTRUNE_SYSTEM(Physics1DIntegrateSystem_LateFixedUpdate));
  registry.Register(KESTRUNE_SYSTEM(Rigidbody2DClampMaxSpeed::Sys));
  registry.Register(KESTRUNE_SYSTEM(OnCollisionStayCollector::CleanupSys));
  registry.Register(KESTRUNE_SYSTEM(OnCollisionEnterCollector::CleanupSys));
  registry.Register(KESTRUNE_SYSTEM(ParticleBoundsFromWorldRect::Sys));
}

void RegisterPhysicsComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<Rigidbody2DGroup>();
  ComponentRegistry::Register<Rigidbody2DGroupFromCharacterReference>();
  ComponentRegistry::Register<Rigidbody2DGroupFromChildren>();
  ComponentRegistry::Register<PhysicsRigidbodyPool>();
  ComponentRegistry::Register<Rigidbody2DClampMaxSpeed>();
  ComponentRegistry::Register<RandomizeConstantForce2D>();
  ComponentRegistry::Register<PhysicsBody1D>();
  ComponentRegistry::Register<PhysicsConstantForce1D>();
  ComponentRegistry::Register<OnCollisionEnterCollector>();
  ComponentRegistry::Register<OnCollisionStayCollector>();
  ComponentRegistry::Register<Effector2D>();
  ComponentRegistry::Register<ParticleVortex>();
  ComponentRegistry::Register<ParticleSystemTarget>();
  ComponentRegistry::Register<ParticleBoundsFromWorldRect>();
}

}  // namespace kestrune
