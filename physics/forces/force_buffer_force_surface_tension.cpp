/*
 * Adds a force that depends only on where an element lies relative to the world axes, with x and y
 * handled separately. Each coordinate is turned into a fraction of its position range, and that
 * fraction picks a value from the matching force range. Elements don't affect each other, and the
 * component keeps no state between ticks.
 */
#include "physics/forces/force_buffer_force_surface_tension.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_limits.h"
#include "framework/system/system_registration.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_direction.h"
#include "physics/forces/force_jobs.h"
#include "physics/forces/force_target_position.h"

namespace kestrune {

using engine::PhysicsLimits::kAngle;
using engine::PhysicsLimits::kCoordinate;
using engine::PhysicsLimits::kForce;
using ForceJobs::InverseLerp;
using ForceJobs::Lerp;
using ForceJobs::kMinLength;

void ForceBufferForce_SurfaceTension::DescribeFields(engine::FieldSet<ForceBufferForce_SurfaceTension>& f) {
  using S = ForceBufferForce_SurfaceTension;
  f.Add("xRange", &S::xRange, kCoordinate)
      .Add("yRange", &S::yRange, kCoordinate)
      .Add("xForceRange", &S::xForceRange, kForce)
      .Add("yForceRange", &S::yForceRange, kForce);
}

void ForceBufferForce_SurfaceTension::Sys::OnUpdate() {
  ForEach<ForceBufferForce_SurfaceTension, ForceBuffer>([](ForceBufferForce_SurfaceTension& s, ForceBuffer& buffer) {
    const FloatRange xRange = s.xRange, yRange = s.yRange, xForce = s.xForceRange, yForce = s.yForceRange;
    const glm::vec2* p = buffer.positions.data();
    glm::vec2* F = buffer.forces.data();
    ForceJobs::ForEachElement(buffer.length(), 32, [=](int i) {
      // Negative x counts as 0, so with the defaults an element left of the origin still gets the
      // constant −32. At x = 5 the fraction is 0.5 and the force −48.
      const float nx = InverseLerp(xRange, std::max(0.0f, p[i].x));
      const float ny = InverseLerp(yRange, std::fabs(p[i].y));
      // The y range is measured on |y|, so the sign is put back here to make both sides mirror
      // each other. With the defaults, y = 12.5 gives (12.5 − 5) / 15 = 0.5 and a force of −32,
      // and y = −12.5 gives +32.
      F[i] += glm::vec2(Lerp(xForce, nx), ForceJobs::Sign(p[i].y) * Lerp(yForce, ny));
    });
  });
}


template void engine::ComponentRegistry::Register<ForceBufferForce_SurfaceTension>();
template void SystemRegistry::Register<ForceBufferForce_SurfaceTension::Sys>(std::string_view);

}  // namespace kestrune
