/*
 * Adds a force along one direction whose size is read from the element's offset from a center. The
 * offset is split into a part along the direction and a part across it, each is turned into a
 * fraction of its own range, and the larger fraction picks the force from the output range. Either
 * distance alone can therefore bring the full force.
 */
#include "physics/forces/force_buffer_force_direction_faded.h"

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

void ForceBufferForce_DirectionFaded::DescribeFields(engine::FieldSet<ForceBufferForce_DirectionFaded>& f) {
  using S = ForceBufferForce_DirectionFaded;
  f.Add("directionObject", &S::directionObject)
      .Add("center", &S::center, kCoordinate)
      .Add("directionInputRange", &S::directionInputRange, kCoordinate)
      .Add("normalInputRange", &S::normalInputRange, kCoordinate)
      .Add("forceOutputRange", &S::forceOutputRange, kForce);
}

void ForceBufferForce_DirectionFaded::Sys::OnUpdate() {
  ForEach<ForceBufferForce_DirectionFaded, ForceBuffer>([](ForceBufferForce_DirectionFaded& s, ForceBuffer& buffer) {
    const glm::vec2 d = ForceDirectionOf(s.directionObject);
    // d turned a quarter clockwise, with the same length as d.
    const glm::vec2 n(d.y, -d.x);
    const glm::vec2 center = s.center;
    const FloatRange along = s.directionInputRange, across = s.normalInputRange, output = s.forceOutputRange;
    const glm::vec2* p = buffer.positions.data();
    glm::vec2* F = buffer.forces.data();
    ForceJobs::ForEachElement(buffer.length(), 32, [=](int i) {
      const glm::vec2 r = p[i] - center;
      // With the default ranges, d (1, 0) and r (5, 8): along gives 0.5, across (8 - 5) / 15 =
      // 0.2, so t is 0.5 and the element gets (-32, 0). Only the across part drops its sign, so
      // both sides of the axis count alike.
      const float t = std::max(InverseLerp(along, glm::dot(r, d)), InverseLerp(across, std::fabs(glm::dot(r, n))));
      F[i] += d * Lerp(output, t);
    });
  });
}


template void engine::ComponentRegistry::Register<ForceBufferForce_DirectionFaded>();
template void SystemRegistry::Register<ForceBufferForce_DirectionFaded::Sys>(std::string_view);

}  // namespace kestrune
