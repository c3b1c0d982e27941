/*
 * Registers the 2D physics component types and hooks Physics2D::Reset into the engine's reset
 * system. Register code for the joint types is instantiated in joints_2d.cpp.
 */
#include "engine/physics/physics_components.h"

#include "engine/core/objects/component_registry.h"
#include "engine/core/objects/reset_hooks.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/constant_force_2d.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/point_effector_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace kestrune::engine {

void RegisterPhysics2DComponents() {
  ComponentRegistry::Register<Rigidbody2D>();
  ComponentRegistry::Register<CircleCollider2D>();
  ComponentRegistry::Register<BoxCollider2D>();
  ComponentRegistry::Register<HingeJoint2D>();
  ComponentRegistry::Register<SpringJoint2D>();
  ComponentRegistry::Register<SliderJoint2D>();
  ComponentRegistry::Register<TargetJoint2D>();
  ComponentRegistry::Register<FrictionJoint2D>();
  ComponentRegistry::Register<PointEffector2D>();
  ComponentRegistry::Register<ConstantForce2D>();
  // Stored as a function pointer and run at the EnginePhysics level, so Reset must keep working
  // without arguments or an owning object.
  ResetHooks::Add("engine.physics.Physics2D", ResetLevel::EnginePhysics, &Physics2D::Reset);
}

}  // namespace kestrune::engine
