#include "engine/physics/point_effector_2d.h"

#include "engine/core/fields.h"
#include "engine/physics/physics_world.h"

namespace kestrune::engine {

void PointEffector2D::DescribeFields(FieldSet<PointEffector2D>& f) {
  f.Add("forceMagnitude", &PointEffector2D::forceMagnitude)
      .Add("forceMode", &PointEffector2D::forceMode)
      .Add("distanceScale", &PointEffector2D::distanceScale)
      .Add("colliderMask", &PointEffector2D::colliderMask);
}

PointEffector2D::~PointEffector2D() { PhysicsWorld::Get().Remove(*this); }

void PointEffector2D::OnEngineEnabledChanged(bool enabled) {
  if (enabled)
    PhysicsWorld::Get().Add(*this);
  else
    PhysicsWorld::Get().Remove(*this);
}

}  // namespace kestrune::engine
