/*
 * Hands the general physics systems to the system registry and registers the physics component
 * types with the engine. The two lists are separate: some components have no system of their own,
 * and some systems work on a component with a different name. The forces and the sound that depend
 * on lines are registered in physics_lines_systems.cpp. The systems share data through components,
 * above all the force buffers, so the order in which they run within a tick matters.
 */
#include "physics/physics_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_buffer_condition_data.h"
#include "physics/forces/force_buffer_fade_in_on_direction.h"
#include "physics/forces/force_buffer_force_direction.h"
#include "physics/forces/force_buffer_force_direction_faded.h"
#include "physics/forces/force_buffer_force_direction_from_point.h"
#include "physics/forces/force_buffer_force_flocking.h"
#include "physics/forces/force_buffer_force_line.h"
#include "physics/forces/force_buffer_force_perlin_noise.h"
#include "physics/forces/force_buffer_force_push.h"
#include "physics/forces/force_buffer_force_random.h"
#include "physics/forces/force_buffer_force_surface_tension.h"
#include "physics/forces/force_buffer_force_tangent.h"
#include "physics/forces/force_buffer_force_to_target_faded.h"
#include "physics/forces/force_buffer_force_to_target_simple.h"
#include "physics/forces/force_buffer_multiply.h"
#include "physics/forces/force_buffer_rigidbody_io.h"
#include "physics/forces/force_target_position.h"
#include "physics/forces/particle_system_state.h"
#include "physics/bodies/constrain_by_shape.h"
#include "physics/springs/follow_with_spring.h"
#include "physics/springs/hinge_spring.h"
#include "physics/bodies/late_update_integration.h"
#include "physics/bodies/noise_movement.h"
#include "physics/effectors/effector_2d.h"
#include "physics/collectors/on_collision_enter_collector.h"
#include "physics/collectors/on_collision_stay_collector.h"
#include "physics/effectors/particle_bounds_from_world_rect.h"
#include "physics/effectors/particle_vortex.h"
#include "physics/bodies/physics_body_1d.h"
#include "physics/bodies/physics_body_1d_group.h"
#include "physics/bodies/physics_collider_1d.h"
#include "physics/bodies/physics_forces_1d.h"
#include "physics/bodies/velocity_1d.h"
#include "physics/forces/force_buffer_1d.h"
#include "physics/bodies/physics_rigidbody_pool.h"
#include "physics/bodies/randomize_constant_force_2d.h"
#include "physics/bodies/rigidbody_2d_clamp_max_speed.h"
#include "physics/bodies/rigidbody_2d_group.h"
#include "physics/collectors/trigger_collider_owner_change_collector.h"
#include "physics/collectors/trigger_collider_owner_change_counter.h"
#include "physics/collectors/trigger_collider_owner_collector.h"
#include "physics/collectors/trigger_collider_owner_reference.h"
#include "physics/collectors/trigger_overlap_collector.h"
#include "physics/springs/spring_components.h"
#include "physics/springs/spring_target_to_last_character.h"
#include "physics/bodies/velocity_2d_sources.h"

namespace kestrune {

// Each system is named once here, even where a trailing comment gives it a further place. A name
// such as X::Sys is a type nested in the component class X, and that class needs its own line in
// RegisterPhysicsComponents as well.
void RegisterPhysicsSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(IntegrateVelocity1DUpdate::UpdateSys));
  registry.Register(KESTRUNE_SYSTEM(PhysicsBody1DGroup::UpdateGroupsSys));
  registry.Register(KESTRUNE_SYSTEM(TriggerOverlapCollectorSystem));
  registry.Register(KESTRUNE_SYSTEM(TriggerColliderOwnerCollector::Sys));
  registry.Register(KESTRUNE_SYSTEM(TriggerColliderOwnerChangeCollector::Sys));
  registry.Register(KESTRUNE_SYSTEM(TriggerColliderOwnerChangeCounter::Sys));  // also ReactiveSystems 43
  registry.Register(KESTRUNE_SYSTEM(TriggerColliderOwnerChangeCounterToIntValue::Sys));
  registry.Register(KESTRUNE_SYSTEM(Rigidbody2DGroupFromCharacterReference::Sys));
  registry.Register(KESTRUNE_SYSTEM(Rigidbody2DGroupFromChildren::Sys));
  // The force block; the systems on characters sit between these in physics_characters_systems.cpp.
  registry.Register(KESTRUNE_SYSTEM(ParticleSystemReadStateSystem));
  // Has to run after ParticleSystemReadStateSystem in a tick, since it sizes the buffer by the
  // count set there. Run first, it would load the particles of the tick before.
  registry.Register(KESTRUNE_SYSTEM(ForceBuffer_ReadFromParticleSystem));
  // The two readers pick their buffers by what the target carries, a ParticleSystemState or a
  // Rigidbody2DGroup. A target with neither is skipped by both.
  registry.Register(KESTRUNE_SYSTEM(ForceBuffer_ReadFromRigidbody2dGroup));
  // Paired with ForceBufferConditionData_CleanupSystem; the force sources and modifiers are listed
  // between the two.
  registry.Register(KESTRUNE_SYSTEM(ForceBufferConditionData_InitSystem));
  // The force sources start here and end with ForceBufferForce_Line::Sys. The modifiers follow
  // them, and the integrator comes after both.
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_PushSystem));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_PerlinNoiseSystem));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_RandomSystem));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_FlockingSystem));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_DirectionSystem));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_ToTargetFadedSystem));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_ToTargetSimpleSystem));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_TangentSystem));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_SurfaceTension::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_DirectionFaded::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_DirectionFromPoint::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_Line::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferFadeInOnDirection::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferFadeInOnDirectionAbs::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferMultiply::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBuffer_ShowDebugSystem));
  // The particle writer copies velocities and no forces, so a force gathered in a buffer reaches
  // the particles only when this has run before that writer.
  registry.Register(KESTRUNE_SYSTEM(ForceBuffer_Integrate::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferConditionData_CleanupSystem));
  // Both writers free the buffer's arrays when done, so whatever reads or changes a buffer has to
  // run before them.
  registry.Register(KESTRUNE_SYSTEM(ForceBuffer_WriteToRigidbody2dGroup));
  registry.Register(KESTRUNE_SYSTEM(ForceBuffer_WriteToParticleSystem));
  // Has to follow ForceBuffer_WriteToParticleSystem: it hands over the copies whose velocities
  // were just set there. Run earlier, it would give the particle system back the velocities it
  // came with.
  registry.Register(KESTRUNE_SYSTEM(ParticleSystemWriteStateSystem));
  registry.Register(KESTRUNE_SYSTEM(InterpolateSpring2DPos::Sys));
  registry.Register(KESTRUNE_SYSTEM(Velocity2DFromMovementSinceLastFrame::Sys));
  // Two systems belong to the one component ConstrainByShape, which is registered once below.
  registry.Register(KESTRUNE_SYSTEM(ConstrainByShape::ConstrainByRectangleSystem));  // also 398
  registry.Register(KESTRUNE_SYSTEM(ConstrainByShape::ConstrainByCircleSystem));     // also 399
  registry.Register(KESTRUNE_SYSTEM(FollowWithSpring::Sys));
  registry.Register(KESTRUNE_SYSTEM(IntergrateInLateUpdate::Sys));
  registry.Register(KESTRUNE_SYSTEM(Spring2DTarget::Sys));
  registry.Register(KESTRUNE_SYSTEM(SpringStateSimulate2DSys));
  registry.Register(KESTRUNE_SYSTEM(Effector2DSystem));
  registry.Register(KESTRUNE_SYSTEM(ParticleVortexForceSystem));
  registry.Register(KESTRUNE_SYSTEM(Physics1DFrictionSystem_FixedUpdate));
  registry.Register(KESTRUNE_SYSTEM(Physics1DConstantForceSystem_FixedUpdate));
  registry.Register(KESTRUNE_SYSTEM(PhysicsSpring1D::Sys));
  // 100, the fluid cell under each body, and 103-104, the forces from lines, are the lines' own.
  registry.Register(KESTRUNE_SYSTEM(PhysicsBody1DGroupFromChildren::Sys));  // also UpdateSystems 138
  // The fluid and line-push forces work on the temp arrays of ForceBuffer1D. While those are
  // empty, their loops have no elements and add nothing, so the arrays must be filled before the
  // 1D forces run.
  registry.Register(KESTRUNE_SYSTEM(ForceBuffer1D::StateToNativeSystem));
  registry.Register(KESTRUNE_SYSTEM(ForceBuffer1DForce_ForceToTargetSpeed::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBuffer1DForce_ConstantForce::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBuffer1D::NativeToStateSystem));
  registry.Register(KESTRUNE_SYSTEM(PhysicsCollider1D::Sys));
  registry.Register(KESTRUNE_SYSTEM(Physics1DIntegrateSystem_LateFixedUpdate));
  registry.Register(KESTRUNE_SYSTEM(PhysicsBody1DInterpolation::Sys));
  registry.Register(KESTRUNE_SYSTEM(Rigidbody2DClampMaxSpeed::Sys));
  registry.Register(KESTRUNE_SYSTEM(Spring1DComponent::PhysicsSys));
  registry.Register(KESTRUNE_SYSTEM(SpringToTargetPositionSystem_LateFrameTick));
  registry.Register(KESTRUNE_SYSTEM(Velocity2DFromPhysicsSystem));
  // The collectors append a record for each collision callback and empty their own list only when
  // disabled. While enabled they rely on these two cleanups; without them old records would pile
  // up and be read again as new. Code that reads the records has to run before the cleanup.
  registry.Register(KESTRUNE_SYSTEM(OnCollisionStayCollector::CleanupSys));
  registry.Register(KESTRUNE_SYSTEM(OnCollisionEnterCollector::CleanupSys));
  // Independent of the force block: it sets a particle system's shape and touches neither the
  // particle copies nor a buffer.
  registry.Register(KESTRUNE_SYSTEM(ParticleBoundsFromWorldRect::Sys));
}

// A type that stores data for other code still needs its line here even if no system is named
// after it. Some types, PhysicsBody1D among them, instantiate their Register template in their own
// source file.
void RegisterPhysicsComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  // The rigidbody reader and writer look for this group on a buffer's target and skip a target
  // without it.
  ComponentRegistry::Register<Rigidbody2DGroup>();
  ComponentRegistry::Register<Rigidbody2DGroupFromCharacterReference>();
  ComponentRegistry::Register<Rigidbody2DGroupFromChildren>();
  // Has no system: it acts when other code calls it to take, lend or return an owner.
  ComponentRegistry::Register<PhysicsRigidbodyPool>();
  ComponentRegistry::Register<Rigidbody2DClampMaxSpeed>();
  ComponentRegistry::Register<RandomizeConstantForce2D>();
  ComponentRegistry::Register<ForceBuffer>();
  ComponentRegistry::Register<ForceBufferTarget>();
  ComponentRegistry::Register<ForceBuffer_Integrate>();
  ComponentRegistry::Register<ForceBufferConditionData>();
  // Serves four systems. The first and last of the particle steps visit this component directly,
  // while the two in the middle reach it through a buffer's force target.
  ComponentRegistry::Register<ParticleSystemState>();
  // Plain data without a system. GetTargetPosition reads it on demand and falls back to the force
  // source's own object where it is absent.
  ComponentRegistry::Register<ForceBufferForce_ToTarget_PositionSource>();
  ComponentRegistry::Register<ForceBufferForce_Push>();
  ComponentRegistry::Register<ForceBufferForce_PerlinNoise>();
  ComponentRegistry::Register<ForceBufferForce_Random>();
  ComponentRegistry::Register<ForceBufferForce_Flocking>();
  ComponentRegistry::Register<ForceBufferForce_Direction>();
  ComponentRegistry::Register<ForceBufferForce_ToTargetFaded>();
  ComponentRegistry::Register<ForceBufferForce_ToTargetSimple>();
  ComponentRegistry::Register<ForceBufferForce_Tangent>();
  ComponentRegistry::Register<ForceBufferForce_SurfaceTension>();
  ComponentRegistry::Register<ForceBufferForce_DirectionFaded>();
  ComponentRegistry::Register<ForceBufferForce_DirectionFromPoint>();
  ComponentRegistry::Register<ForceBufferForce_Line>();
  ComponentRegistry::Register<ForceBufferFadeInOnDirection>();
  ComponentRegistry::Register<ForceBufferFadeInOnDirectionAbs>();
  ComponentRegistry::Register<ForceBufferMultiply>();
  ComponentRegistry::Register<PerObjectForceMultiplier>();
  // The line forces reach these bodies through the buffer's group and look for the companion
  // components on the body's object, whereas Velocity1DSound reads the velocity directly.
  ComponentRegistry::Register<PhysicsBody1D>();
  ComponentRegistry::Register<PhysicsBody1DInterpolation>();
  ComponentRegistry::Register<PhysicsBody1DDragSinFromPos>();
  ComponentRegistry::Register<PhysicsFriction1D>();
  ComponentRegistry::Register<PhysicsConstantForce1D>();
  ComponentRegistry::Register<PhysicsSpring1D>();
  ComponentRegistry::Register<SpringTargetToLastCharacter>();
  ComponentRegistry::Register<PhysicsCollider1D>();
  ComponentRegistry::Register<ObjectOnLineSimulationGroupCollision>();
  // Its objects are handles that can be empty. The line forces test each one and keep its index,
  // so element i of a buffer still belongs to body i.
  ComponentRegistry::Register<PhysicsBody1DGroup>();
  ComponentRegistry::Register<PhysicsBody1DGroupFromChildren>();
  ComponentRegistry::Register<PhysicsBody1DGroupLines>();
  ComponentRegistry::Register<Velocity1D>();
  ComponentRegistry::Register<IntegrateVelocity1DUpdate>();
  ComponentRegistry::Register<ForceBuffer1D>();
  ComponentRegistry::Register<ForceBuffer1DForce_ForceToTargetSpeed>();
  ComponentRegistry::Register<ForceBuffer1DForce_ConstantForce>();
  // Filled from collision callbacks, not by a system; the one system registered above for each of
  // the two collision collectors is its cleanup.
  ComponentRegistry::Register<OnCollisionEnterCollector>();
  ComponentRegistry::Register<OnCollisionStayCollector>();
  ComponentRegistry::Register<TriggerOverlapCollector>();
  ComponentRegistry::Register<TriggerColliderOwnerReference>();
  ComponentRegistry::Register<TriggerColliderOwnerCollector>();
  ComponentRegistry::Register<TriggerColliderOwnerChangeCollector>();
  ComponentRegistry::Register<TriggerColliderOwnerChangeCounter>();
  ComponentRegistry::Register<TriggerColliderOwnerChangeCounterToIntValue>();
  ComponentRegistry::Register<Spring1DComponent>();
  ComponentRegistry::Register<SpringSettingsComponent>();
  ComponentRegistry::Register<SpringState2DComponent>();
  ComponentRegistry::Register<Spring2DTarget>();
  ComponentRegistry::Register<SpringStateSimulate>();
  ComponentRegistry::Register<InterpolateSpring2DPos>();
  ComponentRegistry::Register<SpringToTargetPosition>();
  ComponentRegistry::Register<HingeSpring>();
  ComponentRegistry::Register<Acceleration2D>();
  ComponentRegistry::Register<Damping>();
  ComponentRegistry::Register<IntergrateInLateUpdate>();
  ComponentRegistry::Register<Velocity2DFromMovementSinceLastFrame>();
  ComponentRegistry::Register<FollowWithSpring>();
  ComponentRegistry::Register<NoiseMovement>();
  ComponentRegistry::Register<ConstrainByShape>();
  ComponentRegistry::Register<ConstrainTarget>();
  ComponentRegistry::Register<ConstrainByShapeRectSettings>();
  ComponentRegistry::Register<Effector2D>();
  ComponentRegistry::Register<ParticleVortex>();
  ComponentRegistry::Register<ParticleSystemTarget>();
  // Needs a ParticleSystem on its own object and a rectangle object to have any effect; the ground
  // object is optional.
  ComponentRegistry::Register<ParticleBoundsFromWorldRect>();
}

}  // namespace kestrune
