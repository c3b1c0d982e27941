#pragma once

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "geometry/math/float_math.h"
#include "physics/forces/force_buffer_force_flocking.h"

namespace kestrune::testing {

// The flocking forces as three passes over each element's partners in index order (alignment,
// cohesion, separation), then their weighted sum: what the one pass over the pairs must give.
// Used by the flocking test and, as the peer, by the flocking benchmark.
inline std::vector<glm::vec2> FlockingThreePasses(const std::vector<glm::vec2>& p,
                                                  const std::vector<glm::vec2>& v,
                                                  ForceBufferForce_Flocking::ForceWeights w,
                                                  ForceBufferForce_Flocking::ForceDistances d) {
  const auto sqr = [](float x) { return x > 0 ? x * x : -1.0f; };
  const std::size_t n = p.size();
  std::vector<glm::vec2> forces(n, glm::vec2(0.0f));
  for (std::size_t i = 0; i < n; ++i) {
    glm::vec2 headings(0.0f), positions(0.0f), away(0.0f);
    int headingCount = 0, positionCount = 0;
    for (std::size_t j = 0; j < n; ++j)
      if (j != i && glm::dot(p[j] - p[i], p[j] - p[i]) < sqr(d.alignmentDistance))
        headings += v[j], ++headingCount;
    for (std::size_t j = 0; j < n; ++j)
      if (j != i && glm::dot(p[j] - p[i], p[j] - p[i]) < sqr(d.cohesionDistance))
        positions += p[j], ++positionCount;
    for (std::size_t j = 0; j < n; ++j) {
      const glm::vec2 to = p[j] - p[i];
      const float L = glm::length(to);
      if (L > 0.001f && L < d.separationDistance)
        away += (to / L) * InverseLerp(d.separationDistance, 0.0f, L);
    }
    glm::vec2 alignment(0.0f), cohesion(0.0f);
    if (headingCount > 0) {
      const glm::vec2 mean = headings / static_cast<float>(headingCount);
      const float meanLength = glm::length(mean);
      alignment = (meanLength > 0.001f ? mean / meanLength * glm::length(v[i]) : glm::vec2(0.0f)) - v[i];
    }
    if (positionCount > 0) cohesion = positions / static_cast<float>(positionCount) - p[i];
    forces[i] += -away * w.separationForceMultiplier + cohesion * w.cohesionForceMultiplier +
                 alignment * w.alignForceMultiplier;
  }
  return forces;
}

}  // namespace kestrune::testing
