/*
 * Ties the effector to the physics world: it joins while enabled and leaves when disabled or
 * destroyed. No force is worked out here; the fields are only described, two of them with the
 * range they must keep.
 */
#include "engine/physics/point_effector_2d.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_world.h"

namespace kestrune::engine {

void PointEffector2D::DescribeFields(FieldSet<PointEffector2D>& f) {
  f.Add("forceMagnitude", &PointEffector2D::forceMagnitude, PhysicsLimits::kForce)
      .Add("forceMode", &PointEffector2D::forceMode)
      .Add("distanceScale", &PointEffector2D::distanceScale, PhysicsLimits::kDamping)
      .Add("colliderMask", &PointEffector2D::colliderMask);
}

PointEffector2D::~PointEffector2D() { PhysicsWorld::LeaveOnDestroy(*this); }

void PointEffector2D::OnEngineEnabledChanged(bool enabled) { PhysicsWorld::FollowEnabled(*this, enabled); }

template void ComponentRegistry::Register<PointEffector2D>();

}  // namespace kestrune::engine
