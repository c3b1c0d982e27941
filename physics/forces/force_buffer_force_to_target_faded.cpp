/*
 * Pulls elements toward a point like a spring whose stiffness is chosen by distance. The target is
 * resolved once per buffer, and each element's offset from it is then used twice: its length
 * selects the stiffness, and the offset itself is scaled by the result. The force therefore grows
 * with the distance as well as with the stiffness.
 */
#include "physics/forces/force_buffer_force_to_target_faded.h"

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

void ForceBufferForce_ToTargetFadedSettings::DescribeFields(engine::FieldSet<ForceBufferForce_ToTargetFadedSettings>& f) {
  f.Add("forceFadeDistance", &ForceBufferForce_ToTargetFadedSettings::forceFadeDistance, kCoordinate)
      .Add("forceToPosition", &ForceBufferForce_ToTargetFadedSettings::forceToPosition, kForce);
}

void ForceBufferForce_ToTargetFaded::DescribeFields(engine::FieldSet<ForceBufferForce_ToTargetFaded>& f) {
  f.Add("settings", &ForceBufferForce_ToTargetFaded::settings);
}

void ForceBufferForce_ToTargetFadedSystem::OnUpdate() {
  ForEach<ForceBufferForce_ToTargetFaded, ForceBuffer>([](ForceBufferForce_ToTargetFaded& source, ForceBuffer& buffer) {
    const glm::vec2 c = ForceBufferForce_ToTarget_PositionSourceUtils::GetTargetPosition(source.gameObject());
    const ForceBufferForce_ToTargetFadedSettings s = source.settings;
    const glm::vec2* p = buffer.positions.data();
    glm::vec2* F = buffer.forces.data();
    ForceJobs::ForEachElement(buffer.length(), 32, [=](int i) {
      const glm::vec2 d = p[i] - c;
      // The offset is not normalised, so no minimum length check is needed: at the target d is 0
      // and so is the pull. For a fade distance of 2 to 10 and stiffness 1 to 0, d = (6, 0) lies
      // halfway, the stiffness is 0.5 and the force (−3, 0). A negative stiffness would push away
      // from the target.
      F[i] += -d * Lerp(s.forceToPosition, InverseLerp(s.forceFadeDistance, glm::length(d)));
    });
  });
}


template void engine::ComponentRegistry::Register<ForceBufferForce_ToTargetFaded>();
// Emits Register for this system here, so callers elsewhere need only its declaration.
template void SystemRegistry::Register<ForceBufferForce_ToTargetFadedSystem>(std::string_view);

}  // namespace kestrune
