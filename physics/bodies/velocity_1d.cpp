/*
 * Moves objects along one axis without a physics body, by adding velocity times frame time to the
 * position on each update. The velocity is only read here, so it stays constant until other code
 * changes it.
 */
#include "physics/bodies/velocity_1d.h"

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/loop/clock.h"
#include "engine/physics/physics_limits.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_1d.h"

namespace kestrune {

void Velocity1D::DescribeFields(engine::FieldSet<Velocity1D>& f) {
  f.Add("velocity", &Velocity1D::velocity, engine::PhysicsLimits::kSpeed);
}

void IntegrateVelocity1DUpdate::UpdateSys::OnUpdate() {
  const float dt = engine::Clock::deltaTime();
  // All three components are asked for together: Velocity1D without the marker component does not
  // move its object.
  ForEach<IntegrateVelocity1DUpdate, Velocity1D, Position1D>(
      [dt](IntegrateVelocity1DUpdate&, Velocity1D& velocity, Position1D& position) {
        // At velocity 3 a frame of 0.02 s adds 0.06 units.
        position.position += velocity.velocity * dt;
      });
}

template void engine::ComponentRegistry::Register<Velocity1D>();
template void engine::ComponentRegistry::Register<IntegrateVelocity1DUpdate>();
template void SystemRegistry::Register<IntegrateVelocity1DUpdate::UpdateSys>(std::string_view);

}  // namespace kestrune
