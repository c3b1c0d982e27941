#include "physics/physics_systems.h"

#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"
#include "physics/constrain_by_shape.h"
#include "physics/follow_with_spring.h"
#include "physics/late_update_integration.h"
#include "physics/noise_movement.h"
#include "physics/on_collision_enter_collector.h"
#include "physics/on_collision_stay_collector.h"
#include "physics/physics_body_1d.h"
#include "physics/physics_rigidbody_pool.h"
#include "physics/randomize_constant_force_2d.h"
#include "physics/rigidbody_2d_clamp_max_speed.h"
#include "physics/rigidbody_2d_group.h"
#include "physics/spring_components.h"
#include "physics/velocity_2d_sources.h"

namespace kestrune {

void RegisterPhysicsSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(Rigidbody2DGroupFromCharacterReference::Sys));
  registry.Register(KESTRUNE_SYSTEM(Rigidbody2DGroupFromChildren::Sys));
  registry.Register(KESTRUNE_SYSTEM(InterpolateSpring2DPos::Sys));
  registry.Register(KESTRUNE_SYSTEM(Velocity2DFromMovementSinceLastFrame::Sys));
  registry.Register(KESTRUNE_SYSTEM(ConstrainByShape::ConstrainByRectangleSystem));  // also 398
  registry.Register(KESTRUNE_SYSTEM(ConstrainByShape::ConstrainByCircleSystem));     // also 399
  registry.Register(KESTRUNE_SYSTEM(FollowWithSpring::Sys));
  registry.Register(KESTRUNE_SYSTEM(IntergrateInLateUpdate::Sys));
  registry.Register(KESTRUNE_SYSTEM(Spring2DTarget::Sys));
  registry.Register(KESTRUNE_SYSTEM(SpringStateSimulate2DSys));
  registry.Register(KESTRUNE_SYSTEM(Physics1DConstantForceSystem_FixedUpdate));
  registry.Register(KESTRUNE_SYSTEM(Physics1DIntegrateSystem_LateFixedUpdate));
  registry.Register(KESTRUNE_SYSTEM(Rigidbody2DClampMaxSpeed::Sys));
  registry.Register(KESTRUNE_SYSTEM(Spring1DComponent::PhysicsSys));
  registry.Register(KESTRUNE_SYSTEM(SpringToTargetPositionSystem_LateFrameTick));
  registry.Register(KESTRUNE_SYSTEM(Velocity2DFromPhysicsSystem));
  registry.Register(KESTRUNE_SYSTEM(OnCollisionStayCollector::CleanupSys));
  registry.Register(KESTRUNE_SYSTEM(OnCollisionEnterCollector::CleanupSys));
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
  ComponentRegistry::Register<Spring1DComponent>();
  ComponentRegistry::Register<SpringSettingsComponent>();
  ComponentRegistry::Register<SpringState2DComponent>();
  ComponentRegistry::Register<Spring2DTarget>();
  ComponentRegistry::Register<SpringStateSimulate>();
  ComponentRegistry::Register<InterpolateSpring2DPos>();
  ComponentRegistry::Register<SpringToTargetPosition>();
  ComponentRegistry::Register<Acceleration2D>();
  ComponentRegistry::Register<Damping>();
  ComponentRegistry::Register<IntergrateInLateUpdate>();
  ComponentRegistry::Register<Velocity2DFromMovementSinceLastFrame>();
  ComponentRegistry::Register<FollowWithSpring>();
  ComponentRegistry::Register<NoiseMovement>();
  ComponentRegistry::Register<ConstrainByShape>();
  ComponentRegistry::Register<ConstrainTarget>();
  ComponentRegistry::Register<ConstrainByShapeRectSettings>();
}

}  // namespace kestrune
