/*
 * Describes the authored fields of a 1D body, a position held to the coordinate limits and the
 * fixed flag, and instantiates its component registration.
 */
#include "physics/physics_body_1d.h"

#include "engine/core/component_registration.h"
#include "engine/core/fields.h"
#include "engine/physics/physics_limits.h"

namespace kestrune {

void PhysicsBody1D::DescribeFields(engine::FieldSet<PhysicsBody1D>& f) {
  f.Add("position", &PhysicsBody1D::position, engine::PhysicsLimits::kCoordinate);
  f.Add("isFixed", &PhysicsBody1D::isFixed);
}

template void engine::ComponentRegistry::Register<PhysicsBody1D>();

}  // namespace kestrune
