#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "physics/forces/flock_sums.h"

namespace kestrune {

// Every pair of a flock over packed float arrays, for radii that reach across most of it.
// Each element's sums add its partners in index order, so they are the same, bit for bit, as a
// walk over each element's partners in index order. Partner by partner, the headings and
// positions are added to every other element in a loop without branches that the compiler
// vectorises (the elements' sums in lanes, so no sum is reordered); the separation, which needs
// a square root and three divisions, is worked out only for the pairs the same loop flagged as
// within its radius. The arrays are kept between calls, so a running flock allocates nothing.
class FlockPackedPairs {
 public:
  void Gather(const glm::vec2* positions, const glm::vec2* velocities, int n, const FlockPairTests& tests,
              FlockSums* sums);

 private:
  void Pack(const glm::vec2* positions, const glm::vec2* velocities, int n);
  void Separate(int partner, const FlockPairTests& tests);

  // By element: position, velocity, and the sums gathered so far.
  std::vector<float> px_, py_, vx_, vy_;
  std::vector<float> headingX_, headingY_, positionX_, positionY_, awayX_, awayY_;
  std::vector<int> headingCount_, positionCount_;
  std::vector<int> near_;  // by element before the partner: 1 within the separation radius
  // The partner's separation: the flagged elements and their positions, their pushes and
  // whether each pushes.
  std::vector<int> listed_, pushed_;
  std::vector<float> listedX_, listedY_, pushX_, pushY_;
};

}  // namespace kestrune
