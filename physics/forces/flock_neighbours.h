#pragma once

#include <glm/vec2.hpp>
#include <vector>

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

// Fills sums[i] for every element from all the other elements of the flock. Each pair is
// looked at once and adds to both of its elements. Over small flocks, or radii that reach
// across much of the flock, the pairs are taken in index order, and every sum is the same, bit
// for bit, as a walk over each element's partners in index order; where the radii are small
// against the flock, only pairs in neighbouring cells of a uniform grid are looked at, and the
// sums differ from that walk by float rounding alone (they add in another order). The lists
// are kept between calls, so a running flock allocates nothing.
class FlockNeighbours {
 public:
  void Gather(const glm::vec2* positions, const glm::vec2* velocities, int n, const FlockRadii& radii,
              std::vector<FlockSums>& sums);
  // Whether the last Gather used the grid.
  bool usedGrid() const { return usedGrid_; }

 private:
  bool BuildGrid(const glm::vec2* positions, int n, float reach);

  std::vector<int> cellOf_;     // by element
  std::vector<int> cellStart_;  // elements of cell c: members_[cellStart_[c] .. cellStart_[c + 1])
  std::vector<int> members_;    // element indices by cell, in index order within a cell
  std::vector<int> cursor_;     // where the next member of each cell goes, while filling
  int columns_ = 0, rows_ = 0;
  bool usedGrid_ = false;
};

}  // namespace kestrune
