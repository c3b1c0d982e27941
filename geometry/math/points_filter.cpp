/*
 * Thins a point set by picking a random survivor, dropping its neighbours closer than the radius,
 * and repeating until none is left. The constructor checks the input and sizes a grid, Bin sorts
 * the point indices into its cells, and Filter runs the picking loop. A Fenwick tree over the
 * candidate flags finds the survivor of a given rank in logarithmic time, while the grid limits
 * each neighbour search to nearby cells. Flags, tree, live counts and the remaining count must
 * change together.
 */
#include "geometry/math/points_filter.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace kestrune {

namespace {

constexpr float kSqrt3 = 1.7320508f;

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// max(1, ceiling(extent / cellSize)) in double, so a huge ratio stays a number to compare.
double CellsOnAxis(float extent, float cellSize) {
  // A box that is flat on an axis still gets one cell there.
  return std::max(1.0, std::ceil(static_cast<double>(extent) / static_cast<double>(cellSize)));
}

int CellIndexOnAxis(float offset, float cellSize, int cells) {
  const float f = offset / cellSize;
  if (!(f > 0)) return 0;  // NaN too
  // Compared before the cast, since converting a float too large for int is undefined. A point on
  // the box's maximum face lands in the last cell.
  if (f >= static_cast<float>(cells)) return cells - 1;
  return std::min(static_cast<int>(f), cells - 1);
}

}  // namespace

double PointsFilter::CellCount(glm::vec3 min, glm::vec3 max, float radius) {
  // Infinity exceeds every finite cell limit, so a caller comparing the count refuses such input.
  if (!(radius > 0) || !std::isfinite(radius) || !Finite(min) || !Finite(max))
    return std::numeric_limits<double>::infinity();
  // A cube of this side has a diagonal equal to the radius. The constructor must use the same
  // size, or its limit check would cover a different grid.
  const float cellSize = radius / kSqrt3;
  const glm::vec3 extent = max - min;
  return CellsOnAxis(extent.x, cellSize) * CellsOnAxis(extent.y, cellSize) * CellsOnAxis(extent.z, cellSize);
}

PointsFilter::Data::Data(std::span<const glm::vec3> points, float radius, engine::Rng& rand, glm::vec3 min,
                         glm::vec3 max)
    : _points(points), _min(min), _max(max), _radius(radius), _rand(rand) {
  if (!(radius > 0) || !std::isfinite(radius))
    throw std::invalid_argument(fmt::format("PointsFilter: the radius {} is not a positive finite distance", radius));
  if (!Finite(min) || !Finite(max))
    throw std::invalid_argument("PointsFilter: the box of the points is not finite");
  // Indices and tree positions are stored as int.
  if (points.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw std::length_error("PointsFilter: too many points");
  // Checked as a double before the axis counts are narrowed to int below.
  const double cells = CellCount(min, max, radius);
  if (cells > static_cast<double>(kMaxCells))
    throw std::length_error(fmt::format(
        "PointsFilter: a radius of {} over a box of {} x {} x {} needs {:.0f} cells, more than {}", radius,
        max.x - min.x, max.y - min.y, max.z - min.z, cells, kMaxCells));
  for (std::size_t i = 0; i < points.size(); ++i) {
    const glm::vec3 p = points[i];
    // A NaN coordinate fails these comparisons, so such a point is refused too.
    const bool inside = p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    if (!inside) throw std::invalid_argument(fmt::format("PointsFilter: point {} lies outside the box", i));
  }
  _cellSize = radius / kSqrt3;
  const glm::vec3 extent = max - min;
  _cellsX = static_cast<int>(CellsOnAxis(extent.x, _cellSize));
  _cellsY = static_cast<int>(CellsOnAxis(extent.y, _cellSize));
  _cellsZ = static_cast<int>(CellsOnAxis(extent.z, _cellSize));
}

glm::ivec3 PointsFilter::Data::CellOf(glm::vec3 p) const {
  return {CellIndexOnAxis(p.x - _min.x, _cellSize, _cellsX), CellIndexOnAxis(p.y - _min.y, _cellSize, _cellsY),
          CellIndexOnAxis(p.z - _min.z, _cellSize, _cellsZ)};
}

// Counting sort of the indices by cell: each cell's list keeps ascending index order.
void PointsFilter::Data::Bin() {
  const int cellCount = _cellsX * _cellsY * _cellsZ;
  const int n = static_cast<int>(_points.size());
  std::vector<int> cellOf(static_cast<std::size_t>(n));
  // Counts go one slot to the right so that the running sum turns them into starts: counts 2, 0, 3
  // become 0, 2, 2, 5, and cell c owns _grid from _gridStart[c] up to _gridStart[c + 1].
  _gridStart.assign(static_cast<std::size_t>(cellCount) + 1, 0);
  for (int i = 0; i < n; ++i) {
    cellOf[i] = FlatCell(CellOf(_points[i]));
    ++_gridStart[cellOf[i] + 1];
  }
  for (int c = 0; c < cellCount; ++c) _gridStart[c + 1] += _gridStart[c];
  _gridLive.resize(static_cast<std::size_t>(cellCount));
  for (int c = 0; c < cellCount; ++c) _gridLive[c] = _gridStart[c + 1] - _gridStart[c];
  _grid.resize(static_cast<std::size_t>(n));
  // The write positions advance in a copy because Filter still needs the original starts.
  std::vector<int> fill(_gridStart.begin(), _gridStart.end() - 1);
  for (int i = 0; i < n; ++i) _grid[fill[cellOf[i]]++] = i;
}

// Must run only once per candidate, since a second call would lower the tree counts again. The
// tree counts from 1, hence index + 1.
void PointsFilter::Data::RemoveCandidate(int index) {
  _isCandidate[index] = 0;
  const int n = static_cast<int>(_candidateTree.size()) - 1;
  for (int i = index + 1; i <= n; i += i & -i) --_candidateTree[i];
}

// The index of the rank-th surviving candidate in ascending order (rank from 0).
int PointsFilter::Data::CandidateAt(int rank) const {
  const int n = static_cast<int>(_candidateTree.size()) - 1;
  int pos = 0;
  int remaining = rank + 1;
  // Descends by halving steps, skipping a block when it holds fewer survivors than still needed.
  // With four points and index 1 removed, rank 1 starts with remaining = 2, rejects the block of 4
  // (3 survivors), skips the block of 2 (1 survivor) and ends at index 2.
  for (int step = static_cast<int>(std::bit_floor(static_cast<unsigned>(n))); step > 0; step >>= 1) {
    if (pos + step <= n && _candidateTree[pos + step] < remaining) {
      pos += step;
      remaining -= _candidateTree[pos];
    }
  }
  return pos;
}

std::vector<int> PointsFilter::Data::Filter() {
  const int n = static_cast<int>(_points.size());
  std::vector<int> result;
  if (n == 0) return result;
  Bin();
  _isCandidate.assign(static_cast<std::size_t>(n), 1);
  _candidateTree.assign(static_cast<std::size_t>(n) + 1, 1);
  _candidateTree[0] = 0;
  // Ascending order matters: a node has received its children's sums before it passes its total to
  // its parent.
  for (int i = 1; i <= n; ++i)
    if (const int parent = i + (i & -i); parent <= n) _candidateTree[parent] += _candidateTree[i];
  const float radiusSquared = _radius * _radius;
  int count = n;
  while (count > 0) {
    // The drawn rank must lie in [0, count), and count must match the flags still set, or
    // CandidateAt finds no valid index.
    const int idx = CandidateAt(_rand.Next(count));
    result.push_back(idx);
    RemoveCandidate(idx);
    --count;
    const glm::vec3 picked = _points[idx];
    const glm::ivec3 c = CellOf(picked);
    // RemoveCandidate leaves the grid alone, so the live count is lowered separately, here and for
    // each dropped neighbour.
    --_gridLive[FlatCell(c)];
    // Two cells each way suffice: cells three apart leave a gap of two cell sides, about 1.155
    // times the radius.
    const glm::ivec3 lo = glm::max(c - 2, glm::ivec3(0));
    const glm::ivec3 hi = glm::min(c + 2, glm::ivec3(_cellsX - 1, _cellsY - 1, _cellsZ - 1));
    for (int x = lo.x; x <= hi.x; ++x) {
      for (int y = lo.y; y <= hi.y; ++y) {
        for (int z = lo.z; z <= hi.z; ++z) {
          const int cell = FlatCell({x, y, z});
          // Skips cells whose points are all gone; their indices stay in _grid, which is never
          // compacted.
          if (_gridLive[cell] == 0) continue;
          for (int k = _gridStart[cell + 1] - 1; k >= _gridStart[cell]; --k) {
            const int e = _grid[k];
            if (!_isCandidate[e]) continue;
            const glm::vec3 d = _points[e] - picked;
            // The comparison is strict, so a point at exactly the radius survives.
            if (d.x * d.x + d.y * d.y + d.z * d.z < radiusSquared) {
              RemoveCandidate(e);
              --count;
              --_gridLive[cell];
            }
          }
        }
      }
    }
  }
  // Indices come in the order they were picked, not ascending.
  return result;
}

std::vector<int> PointsFilter::DistanceFilter(std::span<const glm::vec3> points, glm::vec3 min, glm::vec3 max,
                                              float radius, engine::Rng& rand) {
  return Data(points, radius, rand, min, max).Filter();
}

}  // namespace kestrune
