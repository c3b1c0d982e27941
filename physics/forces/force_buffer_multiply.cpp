/*
 * Scales the forces already gathered in a buffer, in place. Its effect depends on when it runs:
 * contributions added before it in the tick are scaled, those added after it are not.
 */
#include "physics/forces/force_buffer_multiply.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_limits.h"
#include "framework/system/system_registration.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_jobs.h"

namespace kestrune {

void ForceBufferMultiply::DescribeFields(engine::FieldSet<ForceBufferMultiply>& f) {
  f.Add("multiplier", &ForceBufferMultiply::multiplier, engine::PhysicsLimits::kForce);
}

void PerObjectForceMultiplier::DescribeFields(engine::FieldSet<PerObjectForceMultiplier>& f) {
  f.Add("multiplier", &PerObjectForceMultiplier::multiplier, engine::PhysicsLimits::kForce);
}

void ForceBufferMultiply::Sys::OnUpdate() {
  ForEach<ForceBufferMultiply, ForceBuffer>([](ForceBufferMultiply& multiply, ForceBuffer& buffer) {
    const float m = multiply.multiplier;
    glm::vec2* F = buffer.forces.data();
    // Velocities and positions are left alone. A multiplier of 0 discards the forces gathered so
    // far, and a negative one turns them round.
    ForceJobs::ForEachElement(buffer.length(), 64, [=](int i) { F[i] *= m; });
  });
}

template void engine::ComponentRegistry::Register<ForceBufferMultiply>();
// Only the data component is registered here; the system below reads ForceBufferMultiply alone.
template void engine::ComponentRegistry::Register<PerObjectForceMultiplier>();
template void SystemRegistry::Register<ForceBufferMultiply::Sys>(std::string_view);

}  // namespace kestrune
