/*
 * Makes elements circle a point by adding a force at right angles to the line from that point. The
 * centre is looked up once per buffer from the component's game object, then each element works
 * out its direction and distance and reads the force size from the settings. Only a sideways force
 * is added here, so nothing in it holds an element at its radius.
 */
#include "physics/forces/force_buffer_force_tangent.h"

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

void ForceBufferForce_TangentSettings::DescribeFields(engine::FieldSet<ForceBufferForce_TangentSettings>& f) {
  f.Add("distance", &ForceBufferForce_TangentSettings::distance, kCoordinate)
      .Add("tangentForce", &ForceBufferForce_TangentSettings::tangentForce, kForce);
}

void ForceBufferForce_Tangent::DescribeFields(engine::FieldSet<ForceBufferForce_Tangent>& f) {
  f.Add("settings", &ForceBufferForce_Tangent::settings);
}

void ForceBufferForce_TangentSystem::OnUpdate() {
  ForEach<ForceBufferForce_Tangent, ForceBuffer>([](ForceBufferForce_Tangent& source, ForceBuffer& buffer) {
    const glm::vec2 c = ForceBufferForce_ToTarget_PositionSourceUtils::GetTargetPosition(source.gameObject());
    const ForceBufferForce_TangentSettings s = source.settings;
    const glm::vec2* p = buffer.positions.data();
    glm::vec2* F = buffer.forces.data();
    ForceJobs::ForEachElement(buffer.length(), 16, [=](int i) {
      const glm::vec2 d = p[i] - c;
      const float L = glm::length(d);
      // On the centre there is no direction to turn, and the division below would be by zero.
      if (L < kMinLength) return;
      const glm::vec2 u = d / L;
      // Swapping the components and negating the first turns u by 90 degrees: an element to the
      // right, u = (1, 0), is pushed along (0, 1). A negative tangentForce reverses the swirl.
      // With distance 10 to 20 and tangentForce 0 to 4, L = 15 gives a force of 2.
      F[i] += glm::vec2(-u.y, u.x) * Lerp(s.tangentForce, InverseLerp(s.distance, L));
    });
  });
}


template void engine::ComponentRegistry::Register<ForceBufferForce_Tangent>();
// Explicit instantiation, so code that sees only the declaration of Register can still link
// against it for this system.
template void SystemRegistry::Register<ForceBufferForce_TangentSystem>(std::string_view);

}  // namespace kestrune
