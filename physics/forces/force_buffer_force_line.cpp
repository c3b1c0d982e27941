/*
 * Turns a buffer into a chain: each tick, every follower gets a force toward the element one index
 * lower and then has its velocity damped. One pass fills the targets and the next reads them, so
 * their order must stay. Positions are only read, so the whole chain works from one snapshot,
 * while the damping changes velocities directly rather than going through the forces.
 */
#include "physics/forces/force_buffer_force_line.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_limits.h"
#include "framework/frame_tick/physics_time.h"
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

void ForceBufferForce_LineTargetForceSettings::DescribeFields(
    engine::FieldSet<ForceBufferForce_LineTargetForceSettings>& f) {
  f.Add("forceMultiplier", &ForceBufferForce_LineTargetForceSettings::forceMultiplier, kForce)
      .Add("distanceRange", &ForceBufferForce_LineTargetForceSettings::distanceRange, kCoordinate);
}

void ForceBufferForce_Line::DescribeFields(engine::FieldSet<ForceBufferForce_Line>& f) {
  f.Add("targetForceSettings", &ForceBufferForce_Line::targetForceSettings)
      .Add("followerDrag", &ForceBufferForce_Line::followerDrag, engine::PhysicsLimits::kDamping);
}

void ForceBufferForce_Line::Sys::OnUpdate() {
  const float dt = PhysicsTime::dt;
  ForEach<ForceBufferForce_Line, ForceBuffer>([this, dt](ForceBufferForce_Line& line, ForceBuffer& buffer) {
    const int n = buffer.length();
    if (n == 0) return;
    // The scratch vector serves every buffer in turn, so T is taken after the resize, which may
    // move the storage.
    targets.resize(static_cast<std::size_t>(n));
    glm::vec2* T = targets.data();
    const glm::vec2* p = buffer.positions.data();
    glm::vec2* F = buffer.forces.data();
    glm::vec2* v = buffer.velocities.data();
    const ForceBufferForce_LineTargetForceSettings s = line.targetForceSettings;
    // Element 0 targets its own position, so its distance is 0 and the next pass skips it without
    // a special case.
    ForceJobs::ForEachElement(n, 32, [=](int i) { T[i] = p[i == 0 ? 0 : i - 1]; });
    ForceJobs::ForEachElement(n, 32, [=](int i) {
      const glm::vec2 d = T[i] - p[i];
      const float L = glm::length(d);
      if (L < kMinLength) return;  // the leader, and a follower on top of its predecessor
      // With the default range 4 to 6 and multiplier 50, a gap of 5 gives 0.5 × 50 = 25 toward the
      // predecessor.
      F[i] += (d / L) * InverseLerp(s.distanceRange, L) * s.forceMultiplier;
    });
    targets.clear();
    // The exponential makes the damping independent of the step length: two steps of dt/2 multiply
    // to the same factor as one of dt. For dt = 0.02 and followerDrag = 5 it is e^−0.1, about
    // 0.905; a drag of 0 gives 1 and changes nothing.
    const float damping = std::exp(-dt * line.followerDrag);
    ForceJobs::ForEachElement(n, 32, [=](int i) {
      if (i >= 1) v[i] *= damping;
    });
  });
}


template void engine::ComponentRegistry::Register<ForceBufferForce_Line>();
template void SystemRegistry::Register<ForceBufferForce_Line::Sys>(std::string_view);

}  // namespace kestrune
