/*
 * Adds one constant vector to the forces of a buffer. The vector is worked out once per buffer
 * from an angle and a size, and the elements then share it, whatever their position or velocity.
 */
#include "physics/forces/force_buffer_force_direction.h"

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

void ForceBufferForce_Direction::DescribeFields(engine::FieldSet<ForceBufferForce_Direction>& f) {
  f.Add("angle", &ForceBufferForce_Direction::angle, kAngle).Add("force", &ForceBufferForce_Direction::force, kForce);
}

void ForceBufferForce_DirectionSystem::OnUpdate() {
  ForEach<ForceBufferForce_Direction, ForceBuffer>([](ForceBufferForce_Direction& source, ForceBuffer& buffer) {
    const float radians = glm::radians(source.angle);
    // Angles turn from +x toward +y: angle 90 and force 100 give (0, 100), apart from rounding. A
    // negative force points the opposite way.
    const glm::vec2 add = glm::vec2(std::cos(radians), std::sin(radians)) * source.force;
    glm::vec2* F = buffer.forces.data();
    // Adding keeps what other sources have already put in the array.
    ForceJobs::ForEachElement(buffer.length(), 64, [=](int i) { F[i] += add; });
  });
}


template void engine::ComponentRegistry::Register<ForceBufferForce_Direction>();
template void SystemRegistry::Register<ForceBufferForce_DirectionSystem>(std::string_view);

}  // namespace kestrune
