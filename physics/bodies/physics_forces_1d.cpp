/*
 * Adds friction, a constant force and a spring to the acceleration of the PhysicsBody1D on the
 * same object. The three passes only add to the sum; the integrator uses it up and sets it back to
 * 0, so they have to run before it in the step.
 */
#include "physics/bodies/physics_forces_1d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/physics/physics_limits.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registration.h"
#include "physics/bodies/physics_body_1d.h"

namespace kestrune {

void PhysicsFriction1D::DescribeFields(engine::FieldSet<PhysicsFriction1D>& f) {
  f.Add("maxFrictionForce", &PhysicsFriction1D::maxFrictionForce, {0, 1e5})
      .Add("frictionCoefficient", &PhysicsFriction1D::frictionCoefficient, engine::PhysicsLimits::kDamping);
}

void PhysicsConstantForce1D::DescribeFields(engine::FieldSet<PhysicsConstantForce1D>& f) {
  f.Add("force", &PhysicsConstantForce1D::force, {-100000, 100000});
}

void PhysicsSpring1D::DescribeFields(engine::FieldSet<PhysicsSpring1D>& f) {
  f.Add("targetPos", &PhysicsSpring1D::targetPos, engine::PhysicsLimits::kCoordinate)
      .Add("springSettings", &PhysicsSpring1D::springSettings);
}

void Physics1DFrictionSystem_FixedUpdate::OnUpdate() {
  const float dt = PhysicsTime::dt;
  if (!(dt > 0)) return;  // no step to stop the body within
  ForEach<PhysicsFriction1D, PhysicsBody1D>([dt](PhysicsFriction1D& friction, PhysicsBody1D& body) {
    // With velocity 2, dt 0.02 and coefficient 1 this is -100. A maxFrictionForce of 30 leaves
    // -30, which takes 0.6 off the velocity over the step.
    const float a = -body.velocity / dt * friction.frictionCoefficient;
    const float magnitude = std::min(std::abs(a), friction.maxFrictionForce);
    // The cap works on the size alone, so the sign of a is put back here. A body at rest gets
    // nothing.
    if (a != 0) body.acceleration += std::copysign(magnitude, a);
  });
}

void Physics1DConstantForceSystem_FixedUpdate::OnUpdate() {
  // A fixed body collects the force too, but the integrator does not turn its acceleration into
  // velocity.
  ForEach<PhysicsConstantForce1D, PhysicsBody1D>(
      [](PhysicsConstantForce1D& force, PhysicsBody1D& body) { body.acceleration += force.force; });
}

void PhysicsSpring1D::Sys::OnUpdate() {
  // The pull is worked out once, from the position and velocity at this point, and then stays the
  // same through all substeps of the integrator.
  ForEach<PhysicsSpring1D, PhysicsBody1D>([](PhysicsSpring1D& spring, PhysicsBody1D& body) {
    body.acceleration +=
        SpringUtils::GetAcceleration1(spring.springSettings, {body.position, body.velocity}, spring.targetPos, 1);
  });
}

template void engine::ComponentRegistry::Register<PhysicsFriction1D>();
template void engine::ComponentRegistry::Register<PhysicsConstantForce1D>();
template void engine::ComponentRegistry::Register<PhysicsSpring1D>();
template void SystemRegistry::Register<Physics1DFrictionSystem_FixedUpdate>(std::string_view);
template void SystemRegistry::Register<Physics1DConstantForceSystem_FixedUpdate>(std::string_view);
template void SystemRegistry::Register<PhysicsSpring1D::Sys>(std::string_view);

}  // namespace kestrune
