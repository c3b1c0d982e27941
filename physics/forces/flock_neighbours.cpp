#include "physics/forces/flock_neighbours.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace kestrune {

namespace {

// Below this many elements every pair is cheaper than building a grid.
constexpr int kMinGridCount = 64;
// With fewer cells than this the grid would look at most pairs anyway.
constexpr long long kMinGridCells = 16;

// A pair of the grid: d points from a to b. Both sums are in memory, so only the pairs in reach
// touch them.
[[gnu::always_inline]] inline void AddPair(glm::vec2 pa, glm::vec2 va, FlockSums& a, glm::vec2 pb, glm::vec2 vb,
                                           FlockSums& b, const FlockPairTests& t) {
  const glm::vec2 d = pb - pa;
  const float dd = glm::dot(d, d);
  if (dd < t.alignmentSqr) {
    a.headings += vb, ++a.headingCount;
    b.headings += va, ++b.headingCount;
  }
  if (dd < t.cohesionSqr) {
    a.positions += pb, ++a.positionCount;
    b.positions += pa, ++b.positionCount;
  }
  if (dd <= t.separationSqr) AddSeparation(d, dd, t, a.away, b.away);
}

// Room for at least `size` ints. The cell lists get room for the most cells the grid may have,
// so a crowd that spreads (a few more cells every tick) allocates nothing after its first grid.
void Reserve(std::vector<int>& list, std::size_t size) {
  if (size > list.capacity()) list.reserve(size);
}

}  // namespace

bool FlockNeighbours::BuildGrid(const glm::vec2* p, int n, float reach) {
  glm::vec2 low = p[0], high = p[0];
  for (int i = 0; i < n; ++i) {
    // A non-finite element compares false with everyone in the walk over every pair.
    if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return false;
    low = glm::min(low, p[i]);
    high = glm::max(high, p[i]);
  }
  // Cells at least the largest radius wide, so every neighbour is in the 3 x 3 cells around;
  // widened until the cells number at most a few per element.
  const double maxCells = 4.0 * n + 64;
  double cell = reach, columns = 0, rows = 0;
  for (;;) {
    columns = std::floor((static_cast<double>(high.x) - low.x) / cell) + 1;
    rows = std::floor((static_cast<double>(high.y) - low.y) / cell) + 1;
    if (columns * rows <= maxCells) break;
    cell *= 2;
  }
  if (columns * rows < kMinGridCells) return false;
  columns_ = static_cast<int>(columns);
  rows_ = static_cast<int>(rows);
  const auto cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
  for (std::vector<int>* list : {&cellOf_, &members_}) Reserve(*list, static_cast<std::size_t>(n));
  for (std::vector<int>* list : {&cellStart_, &cursor_})
    Reserve(*list, static_cast<std::size_t>(maxCells) + 1);
  cellOf_.resize(static_cast<std::size_t>(n));
  cellStart_.assign(cells + 1, 0);
  for (int i = 0; i < n; ++i) {
    const int x = std::min(static_cast<int>((p[i].x - low.x) / cell), columns_ - 1);
    const int y = std::min(static_cast<int>((p[i].y - low.y) / cell), rows_ - 1);
    const int c = y * columns_ + x;
    cellOf_[static_cast<std::size_t>(i)] = c;
    ++cellStart_[static_cast<std::size_t>(c) + 1];
  }
  for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  // Filled in index order, so each cell lists its elements in index order.
  cursor_.assign(cellStart_.begin(), cellStart_.end() - 1);
  members_.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    members_[static_cast<std::size_t>(
        cursor_[static_cast<std::size_t>(cellOf_[static_cast<std::size_t>(i)])]++)] = i;
  return true;
}

void FlockNeighbours::Gather(const glm::vec2* p, const glm::vec2* v, int n, const FlockRadii& radii,
                             std::vector<FlockSums>& sums) {
  sums.assign(static_cast<std::size_t>(n), FlockSums{});
  usedGrid_ = false;
  const FlockPairTests tests = FlockPairTests::For(radii);
  const float reach = std::max({radii.alignment, radii.cohesion, radii.separation});
  if (n < 2 || !(reach > 0)) return;  // nobody has a neighbour
  FlockSums* s = sums.data();
  if (n < kMinGridCount || !BuildGrid(p, n, reach)) return everyPair_.Gather(p, v, n, tests, s);
  usedGrid_ = true;
  const int* members = members_.data();
  const auto cellBegin = [&](int c) { return cellStart_[static_cast<std::size_t>(c)]; };
  const auto Add = [&](int i, int j) { AddPair(p[i], v[i], s[i], p[j], v[j], s[j], tests); };
  // Each cell with itself, then with the four neighbours ahead of it: every pair of cells
  // that touch is taken once.
  constexpr int kAhead[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  for (int y = 0; y < rows_; ++y)
    for (int x = 0; x < columns_; ++x) {
      const int c = y * columns_ + x;
      const int begin = cellBegin(c), end = cellBegin(c + 1);
      for (int a = begin; a < end; ++a)
        for (int b = a + 1; b < end; ++b) Add(members[a], members[b]);
      for (const auto& step : kAhead) {
        const int nx = x + step[0], ny = y + step[1];
        if (nx < 0 || nx >= columns_ || ny >= rows_) continue;
        const int other = ny * columns_ + nx;
        const int otherBegin = cellBegin(other), otherEnd = cellBegin(other + 1);
        for (int a = begin; a < end; ++a)
          for (int b = otherBegin; b < otherEnd; ++b) Add(members[a], members[b]);
      }
    }
}

}  // namespace kestrune
