/*
 * Describes the authored fields of one-dimensional bodies and writes the position at which each is
 * shown. The display step reads the body's last two positions and writes only Position1D, so
 * smoothing never feeds back into the simulation.
 */
#include "physics/bodies/physics_body_1d.h"

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/physics/physics_limits.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_1d.h"
#include "geometry/math/float_math.h"

namespace kestrune {

// Acceleration, the last position and the collider list stay out of the fields because they are
// working state of the physics steps.
void PhysicsBody1D::DescribeFields(engine::FieldSet<PhysicsBody1D>& f) {
  f.Add("position", &PhysicsBody1D::position, engine::PhysicsLimits::kCoordinate);
  f.Add("isFixed", &PhysicsBody1D::isFixed);
  f.Add("drag", &PhysicsBody1D::drag, {0, 1000});
  f.Add("velocity", &PhysicsBody1D::velocity, engine::PhysicsLimits::kSpeed);
}

void PhysicsBody1DInterpolation::DescribeFields(engine::FieldSet<PhysicsBody1DInterpolation>& f) {
  f.Add("mode", &PhysicsBody1DInterpolation::mode);
}

void PhysicsBody1DDragSinFromPos::DescribeFields(engine::FieldSet<PhysicsBody1DDragSinFromPos>& f) {
  f.Add("size", &PhysicsBody1DDragSinFromPos::size, engine::PhysicsLimits::kDistance)
      .Add("maxDrag", &PhysicsBody1DDragSinFromPos::maxDrag, engine::PhysicsLimits::kDamping);
}

void PhysicsBody1DInterpolation::Sys::OnUpdate() {
  // Clamped so that the shown position stays between the two step positions and never runs ahead
  // of the body.
  const float t = Clamp01(PhysicsTime::interpolationLerp());
  ForEach<PhysicsBody1DInterpolation, PhysicsBody1D, Position1D>(
      [t](PhysicsBody1DInterpolation& interpolation, PhysicsBody1D& body, Position1D& position) {
        // Before a first step lastPosition is still its default 0, and blending would show the
        // body sliding in from there. Afterwards, a move from 2 to 3 with t 0.25 shows 2.25.
        const bool lerp = interpolation.mode == InterpolationMode::Interpolate && body.lastPositionWasSet;
        position.position = lerp ? body.lastPosition + (body.position - body.lastPosition) * t : body.position;
      });
}

template void engine::ComponentRegistry::Register<PhysicsBody1D>();
template void engine::ComponentRegistry::Register<PhysicsBody1DInterpolation>();
template void engine::ComponentRegistry::Register<PhysicsBody1DDragSinFromPos>();
template void SystemRegistry::Register<PhysicsBody1DInterpolation::Sys>(std::string_view);
template void SystemRegistry::Register<Physics1DIntegrateSystem_LateFixedUpdate>(std::string_view);

}  // namespace kestrune
