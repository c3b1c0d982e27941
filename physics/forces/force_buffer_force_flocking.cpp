#include "physics/forces/force_buffer_force_flocking.h"

#include <glm/geometric.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_limits.h"
#include "engine/platform/jobs.h"
#include "framework/system/system_registration.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_jobs.h"

namespace kestrune {

namespace {


// Squared neighbour radius; a negative distance finds nobody rather than squaring to a positive one.
float NeighbourRadiusSqr(float distance) { return distance > 0 ? distance * distance : -1.0f; }

glm::vec2 Alignment(const glm::vec2* p, const glm::vec2* v, int n, int i, float radiusSqr) {
  glm::vec2 sum(0.0f);
  int count = 0;
  for (int j = 0; j < n; ++j) {
    if (j == i) continue;
    const glm::vec2 d = p[j] - p[i];
    if (glm::dot(d, d) < radiusSqr) sum += v[j], ++count;
  }
  if (count == 0) return glm::vec2(0.0f);
  const glm::vec2 mean = sum / static_cast<float>(count);
  const float meanLength = glm::length(mean);
  // Headings that cancel out ask for a stop: the element is braked.
  const glm::vec2 desired = meanLength > 0.001f ? mean / meanLength * glm::length(v[i]) : glm::vec2(0.0f);
  return desired - v[i];
}

glm::vec2 Cohesion(const glm::vec2* p, int n, int i, float radiusSqr) {
  glm::vec2 sum(0.0f);
  int count = 0;
  for (int j = 0; j < n; ++j) {
    if (j == i) continue;
    const glm::vec2 d = p[j] - p[i];
    if (glm::dot(d, d) < radiusSqr) sum += p[j], ++count;
  }
  return count == 0 ? glm::vec2(0.0f) : sum / static_cast<float>(count) - p[i];
}

// Compared with the plain distance: weight 1 at contact, falling to 0 at the separation distance.
glm::vec2 Separation(const glm::vec2* p, int n, int i, float distance) {
  glm::vec2 sum(0.0f);
  for (int j = 0; j < n; ++j) {
    const glm::vec2 d = p[j] - p[i];
    const float L = glm::length(d);
    if (L > 0.001f && L < distance) sum += (d / L) * InverseLerp(distance, 0.0f, L);
  }
  return -sum;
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
  f.Add("distances", &ForceBufferForce_Flocking::distances).Add("forceWeights", &ForceBufferForce_Flocking::forceWeights);
}

void ForceBufferForce_FlockingSystem::OnUpdate() {
  ForEach<ForceBufferForce_Flocking, ForceBuffer>([this](ForceBufferForce_Flocking& flock, ForceBuffer& buffer) {
    const int n = buffer.length();
    if (n == 0) return;
    const auto size = static_cast<std::size_t>(n);
    alignment.assign(size, glm::vec2(0.0f));
    cohesion.assign(size, glm::vec2(0.0f));
    separation.assign(size, glm::vec2(0.0f));
    glm::vec2* A = alignment.data();
    glm::vec2* C = cohesion.data();
    glm::vec2* S = separation.data();
    const glm::vec2* p = buffer.positions.data();
    const glm::vec2* v = buffer.velocities.data();
    glm::vec2* F = buffer.forces.data();
    const float alignSqr = NeighbourRadiusSqr(flock.distances.alignmentDistance);
    const float cohesionSqr = NeighbourRadiusSqr(flock.distances.cohesionDistance);
    const float separationDistance = flock.distances.separationDistance;
    const ForceBufferForce_Flocking::ForceWeights w = flock.forceWeights;

    // The three passes only read the buffer and each writes its own arrays' element i.
    engine::RunParallelFor(n, 8, [=](int i) {
      A[i] = Alignment(p, v, n, i, alignSqr);
      C[i] = Cohesion(p, n, i, cohesionSqr);
      S[i] = Separation(p, n, i, separationDistance);
    });
    ForceJobs::ForEachElement(n, 32, [=](int i) {
      F[i] += S[i] * w.separationForceMultiplier + C[i] * w.cohesionForceMultiplier + A[i] * w.alignForceMultiplier;
    });
  });
}

template void engine::ComponentRegistry::Register<ForceBufferForce_Flocking>();
template void SystemRegistry::Register<ForceBufferForce_FlockingSystem>(std::string_view);

}  // namespace kestrune
