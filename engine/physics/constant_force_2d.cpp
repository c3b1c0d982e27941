/*
 * Describes the force and torque fields, with one limit for all three, and passes enabling and
 * destruction on to the physics world; the force itself isn't applied here.
 */
#include "engine/physics/constant_force_2d.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_world.h"

namespace kestrune::engine {

void ConstantForce2D::DescribeFields(FieldSet<ConstantForce2D>& f) {
  f.Add("force", &ConstantForce2D::force, PhysicsLimits::kForce)
      .Add("relativeForce", &ConstantForce2D::relativeForce, PhysicsLimits::kForce)
      .Add("torque", &ConstantForce2D::torque, PhysicsLimits::kForce);
}

// Members outlive the destructor's body, so slot_ still exists while the world lets go of this
// component.
ConstantForce2D::~ConstantForce2D() { PhysicsWorld::LeaveOnDestroy(*this); }

void ConstantForce2D::OnEngineEnabledChanged(bool enabled) { PhysicsWorld::FollowEnabled(*this, enabled); }

template void ComponentRegistry::Register<ConstantForce2D>();

}  // namespace kestrune::engine
