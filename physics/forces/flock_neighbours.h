#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "physics/forces/flock_packed_pairs.h"
#include "physics/forces/flock_sums.h"

namespace kestrune {

// Fills sums[i] for every element from all the other elements of the flock. Over small flocks,
// or radii that reach across much of the flock, every pair is taken over packed arrays
// (FlockPackedPairs), and every sum is the same, bit for bit, as a walk over each element's
// partners in index order; where the radii are small against the flock, only pairs in
// neighbouring cells of a uniform grid are looked at, each once, adding to both of its
// elements, and the sums differ from that walk by float rounding alone (they add in another
// order). The lists are kept between calls, so a running flock allocates nothing.
class FlockNeighbours {
 public:
  void Gather(const glm::vec2* positions, const glm::vec2* velocities, int n, const FlockRadii& radii,
              std::vector<FlockSums>& sums);
  // Whether the last Gather used the grid.
  bool usedGrid() const { return usedGrid_; }

 private:
  bool BuildGrid(const glm::vec2* positions, int n, float reach);

  FlockPackedPairs everyPair_;

  std::vector<int> cellOf_;     // by element
  std::vector<int> cellStart_;  // elements of cell c: members_[cellStart_[c] .. cellStart_[c + 1])
  std::vector<int> members_;    // element indices by cell, in index order within a cell
  std::vector<int> cursor_;     // where the next member of each cell goes, while filling
  int columns_ = 0, rows_ = 0;
  bool usedGrid_ = false;
};

}  // namespace kestrune
