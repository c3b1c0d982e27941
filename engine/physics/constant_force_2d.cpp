#include "engine/physics/constant_force_2d.h"

#include "engine/core/fields.h"
#include "engine/physics/physics_world.h"

namespace kestrune::engine {

void ConstantForce2D::DescribeFields(FieldSet<ConstantForce2D>& f) {
  f.Add("force", &ConstantForce2D::force)
      .Add("relativeForce", &ConstantForce2D::relativeForce)
      .Add("torque", &ConstantForce2D::torque);
}

ConstantForce2D::~ConstantForce2D() { PhysicsWorld::Get().Remove(*this); }

void ConstantForce2D::OnEngineEnabledChanged(bool enabled) {
  if (enabled)
    PhysicsWorld::Get().Add(*this);
  else
    PhysicsWorld::Get().Remove(*this);
}

}  // namespace kestrune::engine
