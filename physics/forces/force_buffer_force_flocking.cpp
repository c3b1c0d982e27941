/*
 * Steers the elements of a buffer by their neighbours in the same buffer. One Gather call fills a
 * sum record per element, and the loop after it turns each record into alignment, cohesion and
 * separation, weights them and adds them to the forces. Positions and velocities are only read
 * here, so the order of the elements does not matter. The sum list is a member of the system,
 * reused from one buffer to the next, so it is valid only until the following Gather.
 */
#include "physics/forces/force_buffer_force_flocking.h"

#include <glm/geometric.hpp>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/physics/physics_limits.h"
#include "framework/system/system_registration.h"
#include "physics/forces/force_buffer.h"

namespace kestrune {

namespace {

// The forces of one element from what it gathered, as the three passes over its partners give them.
glm::vec2 Alignment(const FlockSums& s, glm::vec2 v) {
  if (s.headingCount == 0) return glm::vec2(0.0f);
  const glm::vec2 mean = s.headings / static_cast<float>(s.headingCount);
  const float meanLength = glm::length(mean);
  // Headings that cancel out ask for a stop: the element is braked.
  const glm::vec2 desired = meanLength > 0.001f ? mean / meanLength * glm::length(v) : glm::vec2(0.0f);
  // Only the direction comes from the neighbours, the speed stays the element's own: mean (0, 2)
  // and v (3, 4) give desired (0, 5) and the result (-3, 1).
  return desired - v;
}

glm::vec2 Cohesion(const FlockSums& s, glm::vec2 p) {
  // Points from the element to the neighbours' mean position: a sum of (6, 0) over 2 and p (1, 0)
  // give (2, 0).
  return s.positionCount == 0 ? glm::vec2(0.0f) : s.positions / static_cast<float>(s.positionCount) - p;
}

}  // namespace

void ForceBufferForce_Flocking::ForceDistances::DescribeFields(engine::FieldSet<ForceDistances>& f) {
  using engine::PhysicsLimits::kDistance;
  f.Add("cohesionDistance", &ForceDistances::cohesionDistance, kDistance)
      .Add("alignmentDistance", &ForceDistances::alignmentDistance, kDistance)
      .Add("separationDistance", &ForceDistances::separationDistance, kDistance);
}

void ForceBufferForce_Flocking::ForceWeights::DescribeFields(engine::FieldSet<ForceWeights>& f) {
  using engine::PhysicsLimits::kForce;
  f.Add("alignForceMultiplier", &ForceWeights::alignForceMultiplier, kForce)
      .Add("cohesionForceMultiplier", &ForceWeights::cohesionForceMultiplier, kForce)
      .Add("separationForceMultiplier", &ForceWeights::separationForceMultiplier, kForce);
}

void ForceBufferForce_Flocking::DescribeFields(engine::FieldSet<ForceBufferForce_Flocking>& f) {
  f.Add("distances", &ForceBufferForce_Flocking::distances)
      .Add("forceWeights", &ForceBufferForce_Flocking::forceWeights);
}

void ForceBufferForce_FlockingSystem::OnUpdate() {
  ForEach<ForceBufferForce_Flocking, ForceBuffer>(
      [this](ForceBufferForce_Flocking& flock, ForceBuffer& buffer) {
        const int n = buffer.length();
        if (n == 0) return;
        const glm::vec2* p = buffer.positions.data();
        const glm::vec2* v = buffer.velocities.data();
        const ForceBufferForce_Flocking::ForceDistances& d = flock.distances;
        // Listed in FlockRadii's order, alignment first; ForceDistances describes cohesion first,
        // and three swapped floats would still compile.
        neighbours.Gather(p, v, n, {d.alignmentDistance, d.cohesionDistance, d.separationDistance}, sums);
        const ForceBufferForce_Flocking::ForceWeights w = flock.forceWeights;
        glm::vec2* F = buffer.forces.data();
        for (int i = 0; i < n; ++i) {
          const FlockSums& s = sums[static_cast<std::size_t>(i)];
          // away points toward the close neighbours, so the push is its opposite.
          const glm::vec2 separation = -s.away;
          F[i] += separation * w.separationForceMultiplier + Cohesion(s, p[i]) * w.cohesionForceMultiplier +
                  Alignment(s, v[i]) * w.alignForceMultiplier;
        }
      });
}

template void engine::ComponentRegistry::Register<ForceBufferForce_Flocking>();
template void SystemRegistry::Register<ForceBufferForce_FlockingSystem>(std::string_view);

}  // namespace kestrune
