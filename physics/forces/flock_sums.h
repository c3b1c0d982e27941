#pragma once

#include <cmath>
#include <glm/vec2.hpp>

#include "geometry/math/float_math.h"

namespace kestrune {

// What each element of a flock gathers from its neighbours in one pass over the pairs: the
// sums behind its alignment, cohesion and separation forces.
struct FlockSums {
  glm::vec2 headings{0.0f};   // neighbours' velocities, within the alignment radius
  glm::vec2 positions{0.0f};  // neighbours' positions, within the cohesion radius
  glm::vec2 away{0.0f};       // unit directions to the too-close ones, weighted by closeness
  int headingCount = 0;
  int positionCount = 0;
};

// The three neighbour radii, world units; a radius of 0 or less finds nobody.
struct FlockRadii {
  float alignment = 0;
  float cohesion = 0;
  float separation = 0;
};

// The tests of one pair, with squared limits worked out once per flock.
struct FlockPairTests {
  float alignmentSqr, cohesionSqr;
  float separation;
  float separationSqr;  // every distance under `separation` has its square at or under this

  static FlockPairTests For(const FlockRadii& r) {
    const auto sqr = [](float d) { return d > 0 ? d * d : -1.0f; };  // a negative one finds nobody
    // sqrt is rounded correctly, so sqrt(x) < d only where x < d * d exactly, and then x is at
    // most d * d rounded: the square root is taken only for pairs that may be that close.
    return {sqr(r.alignment), sqr(r.cohesion), r.separation, sqr(r.separation)};
  }
};

// The separation of one pair whose squared distance dd is within reach: d points from a to b,
// and b's push is a's negated, which float arithmetic gives exactly, so each adds what a walk
// of its own would add.
[[gnu::always_inline]] inline void AddSeparation(glm::vec2 d, float dd, const FlockPairTests& t, glm::vec2& awayA,
                                                 glm::vec2& awayB) {
  const float L = std::sqrt(dd);
  if (L > 0.001f && L < t.separation) {
    // Weight 1 at contact, falling to 0 at the separation distance.
    const glm::vec2 push = (d / L) * InverseLerp(t.separation, 0.0f, L);
    awayA += push;
    awayB -= push;
  }
}

}  // namespace kestrune
