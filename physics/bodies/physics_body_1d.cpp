#include "physics/bodies/physics_body_1d.h"

#include <cmath>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_limits.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void PhysicsBody1D::DescribeFields(engine::FieldSet<PhysicsBody1D>& f) {
  f.Add("position", &PhysicsBody1D::position, engine::PhysicsLimits::kCoordinate);
  f.Add("isFixed", &PhysicsBody1D::isFixed);
  f.Add("drag", &PhysicsBody1D::drag, {0, 1000});
  f.Add("velocity", &PhysicsBody1D::velocity, engine::PhysicsLimits::kSpeed);
}

void PhysicsConstantForce1D::DescribeFields(engine::FieldSet<PhysicsConstantForce1D>& f) {
  f.Add("force", &PhysicsConstantForce1D::force, {-100000, 100000});
}

void Physics1DConstantForceSystem_FixedUpdate::OnUpdate() {
  ForEach<PhysicsConstantForce1D, PhysicsBody1D>(
      [](PhysicsConstantForce1D& force, PhysicsBody1D& body) { body.acceleration += force.force; });
}

void Physics1DIntegrateSystem_LateFixedUpdate::OnUpdate() {
  const float h = PhysicsTime::dt / kSubSteps;
  ForEach<PhysicsBody1D>([h](PhysicsBody1D& body) {
    body.lastPosition = body.position;
    body.lastPositionWasSet = true;
    if (!body.isFixed) {
      const float decay = std::exp(-h * body.drag);
      for (int i = 0; i < kSubSteps; ++i) {
        body.velocity = (body.velocity + h * body.acceleration) * decay;
        body.position += h * body.velocity;
      }
    }
    body.acceleration = 0;
  });
}

template void engine::ComponentRegistry::Register<PhysicsBody1D>();
template void engine::ComponentRegistry::Register<PhysicsConstantForce1D>();
template void SystemRegistry::Register<Physics1DConstantForceSystem_FixedUpdate>(std::string_view);
template void SystemRegistry::Register<Physics1DIntegrateSystem_LateFixedUpdate>(std::string_view);

}  // namespace kestrune
