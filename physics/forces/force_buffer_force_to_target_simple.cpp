/*
 * Pulls elements toward a point with the same strength at any distance. The target and the
 * strength are read once per buffer, and each element then adds the unit direction times that
 * strength. The pull does not weaken on approach and nothing here damps it, so an element can
 * overshoot the target and be pulled back.
 */
#include "physics/forces/force_buffer_force_to_target_simple.h"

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

void ForceBufferForce_ToTargetSimple::DescribeFields(engine::FieldSet<ForceBufferForce_ToTargetSimple>& f) {
  f.Add("force", &ForceBufferForce_ToTargetSimple::force, kForce);
}

void ForceBufferForce_ToTargetSimpleSystem::OnUpdate() {
  ForEach<ForceBufferForce_ToTargetSimple, ForceBuffer>([](ForceBufferForce_ToTargetSimple& source, ForceBuffer& buffer) {
    const glm::vec2 c = ForceBufferForce_ToTarget_PositionSourceUtils::GetTargetPosition(source.gameObject());
    const float force = source.force;
    const glm::vec2* p = buffer.positions.data();
    glm::vec2* F = buffer.forces.data();
    ForceJobs::ForEachElement(buffer.length(), 64, [=](int i) {
      const glm::vec2 d = c - p[i];
      const float L = glm::length(d);
      // Dividing by L keeps only the direction, so d = (3, 4) with force 100 gives (60, 80), which
      // is 100 long. The length check avoids dividing by zero on the target. A negative force
      // pushes away instead.
      if (L >= kMinLength) F[i] += (d / L) * force;
    });
  });
}


template void engine::ComponentRegistry::Register<ForceBufferForce_ToTargetSimple>();
template void SystemRegistry::Register<ForceBufferForce_ToTargetSimpleSystem>(std::string_view);

}  // namespace kestrune
