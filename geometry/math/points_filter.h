#pragma once

#include <cstdint>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/platform/random.h"

namespace kestrune {

// Thins a cloud of candidate points so that no two kept points are closer than a radius: picks
// a random surviving candidate, keeps it and drops every candidate within the radius of it,
// until none is left. A uniform grid of cells of size radius / sqrt(3) (a cell's diagonal is
// the radius) limits the distance tests to the 5 x 5 x 5 cells around each pick.
class PointsFilter {
 public:
  // A tiny radius over a big box would ask for millions of cells; such a run is refused.
  static constexpr std::int64_t kMaxCells = std::int64_t{1} << 18;

  // The working state of one filtering run. The points are read in place and must outlive it.
  class Data {
   public:
    // Throws std::invalid_argument for a radius that is not positive and finite, a box that is
    // not finite or a point outside it (or not finite), and std::length_error for a grid of
    // more than kMaxCells cells.
    Data(std::span<const glm::vec3> points, float radius, engine::Rng& rand, glm::vec3 min, glm::vec3 max);

    // The indices of the kept points in the order they were picked. Draws one integer from the
    // source per kept point, none when there are no points. Runs once per Data.
    std::vector<int> Filter();

    // A point's cell on each axis; a point on the box's maximum face lies in the last cell.
    glm::ivec3 CellOf(glm::vec3 p) const;
    int cellsX() const { return _cellsX; }
    int cellsY() const { return _cellsY; }
    int cellsZ() const { return _cellsZ; }
    float cellSize() const { return _cellSize; }

   private:
    int FlatCell(glm::ivec3 cell) const { return (cell.x * _cellsY + cell.y) * _cellsZ + cell.z; }
    void Bin();
    void RemoveCandidate(int index);
    int CandidateAt(int rank) const;

    std::span<const glm::vec3> _points;
    // The cells' index lists, packed: cell c holds _grid[_gridStart[c] .. _gridStart[c + 1]),
    // of which _gridLive[c] are still candidates; a cell with none left is skipped.
    std::vector<int> _grid;
    std::vector<int> _gridStart;
    std::vector<int> _gridLive;
    glm::vec3 _min;
    glm::vec3 _max;
    int _cellsX = 1;
    int _cellsY = 1;
    int _cellsZ = 1;
    float _cellSize = 0;
    float _radius = 0;
    engine::Rng& _rand;
    // The candidates in ascending index order, as a Fenwick tree of presence counts: the
    // pick-th survivor and a removal each cost O(log n) instead of copying the array.
    std::vector<int> _candidateTree;
    std::vector<std::uint8_t> _isCandidate;
  };

  // The indices of the points kept, in pick order (see Data).
  static std::vector<int> DistanceFilter(std::span<const glm::vec3> points, glm::vec3 min, glm::vec3 max,
                                         float radius, engine::Rng& rand);

  // The number of cells a run over the box with this radius would use, computed without
  // overflow (may exceed kMaxCells; infinite for a non-finite box or a radius that is not
  // positive).
  static double CellCount(glm::vec3 min, glm::vec3 max, float radius);
};

}  // namespace kestrune
