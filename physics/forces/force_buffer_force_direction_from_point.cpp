/*
 * Pushes the elements of a buffer apart, or together, along one direction, split by the line
 * through a center. The side an element is on decides only the sign; its distance from the line
 * does not change the size of the push.
 */
#include "physics/forces/force_buffer_force_direction_from_point.h"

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

void ForceBufferForce_DirectionFromPoint::DescribeFields(engine::FieldSet<ForceBufferForce_DirectionFromPoint>& f) {
  using S = ForceBufferForce_DirectionFromPoint;
  f.Add("directionObject", &S::directionObject).Add("center", &S::center, kCoordinate).Add("force", &S::force, kForce);
}

void ForceBufferForce_DirectionFromPoint::Sys::OnUpdate() {
  ForEach<ForceBufferForce_DirectionFromPoint, ForceBuffer>([](ForceBufferForce_DirectionFromPoint& s, ForceBuffer& buffer) {
    // d enters at its own length, so a longer direction gives a stronger push; in the sign test
    // its length does not matter.
    const glm::vec2 d = ForceDirectionOf(s.directionObject);
    const glm::vec2 center = s.center;
    const float force = s.force;
    const glm::vec2* p = buffer.positions.data();
    glm::vec2* F = buffer.forces.data();
    // With d (1, 0), center (2, 0) and force 10, an element at x 5 gets (10, 0) and one at x -1
    // gets (-10, 0).
    ForceJobs::ForEachElement(buffer.length(), 32,
                              [=](int i) { F[i] += d * ForceJobs::Sign(glm::dot(p[i] - center, d)) * force; });
  });
}


template void engine::ComponentRegistry::Register<ForceBufferForce_DirectionFromPoint>();
template void SystemRegistry::Register<ForceBufferForce_DirectionFromPoint::Sys>(std::string_view);

}  // namespace kestrune
