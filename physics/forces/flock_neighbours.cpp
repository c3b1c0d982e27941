#include "physics/forces/flock_neighbours.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>

#include "geometry/math/float_math.h"

namespace kestrune {

namespace {

// Below this many elements every pair is cheaper than building a grid.
constexpr int kMinGridCount = 64;
// With fewer cells than this the grid would look at most pairs anyway.
constexpr long long kMinGridCells = 16;

// The tests of one pair, with squared limits worked out once per flock.
struct PairTests {
  float alignmentSqr, cohesionSqr;
  float separation;
  float separationSqr;  // every distance under `separation` has its square at or under this
};

PairTests TestsFor(const FlockRadii& r) {
  const auto sqr = [](float d) { return d > 0 ? d * d : -1.0f; };  // a negative one finds nobody
  // sqrt is rounded correctly, so sqrt(x) < d only where x < d * d exactly, and then x is at
  // most d * d rounded: the square root is taken only for pairs that may be that close.
  return {sqr(r.alignment), sqr(r.cohesion), r.separation, sqr(r.separation)};
}

// x where take holds, else -0: adding -0 leaves every float as it is (even a sum of -0), so a
// pair out of reach adds nothing, bit for bit.
inline float Taken(bool take, float x) {
  const std::uint32_t mask = 0u - static_cast<std::uint32_t>(take);
  return std::bit_cast<float>((std::bit_cast<std::uint32_t>(x) & mask) | (0x80000000u & ~mask));
}
inline glm::vec2 Taken(bool take, glm::vec2 x) { return {Taken(take, x.x), Taken(take, x.y)}; }

// Element a's view of the pair: d points from a to b. Element b's is the same with d negated,
// which float arithmetic gives exactly, so each adds what a walk of its own would add.
// BranchFree: the radius tests select what to add instead of branching, for the walk over every
// pair, where a random crowd would mispredict them and a's sums are in registers; in the grid,
// where both sums are in memory, only the pairs in reach touch them. Inlined into the pair
// loops either way.
template <bool BranchFree>
[[gnu::always_inline]] inline void AddPair(glm::vec2 pa, glm::vec2 va, FlockSums& a, glm::vec2 pb,
                                           glm::vec2 vb, FlockSums& b, const PairTests& t) {
  const glm::vec2 d = pb - pa;
  const float dd = glm::dot(d, d);
  const bool heading = dd < t.alignmentSqr;
  const bool close = dd < t.cohesionSqr;
  if constexpr (BranchFree) {
    a.headings += Taken(heading, vb);
    b.headings += Taken(heading, va);
    a.headingCount += heading;
    b.headingCount += heading;
    a.positions += Taken(close, pb);
    b.positions += Taken(close, pa);
    a.positionCount += close;
    b.positionCount += close;
  } else {
    if (heading) {
      a.headings += vb, ++a.headingCount;
      b.headings += va, ++b.headingCount;
    }
    if (close) {
      a.positions += pb, ++a.positionCount;
      b.positions += pa, ++b.positionCount;
    }
  }
  if (dd <= t.separationSqr) {
    const float L = std::sqrt(dd);
    if (L > 0.001f && L < t.separation) {
      // Weight 1 at contact, falling to 0 at the separation distance.
      const glm::vec2 push = (d / L) * InverseLerp(t.separation, 0.0f, L);
      a.away += push;
      b.away -= push;
    }
  }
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
  const PairTests tests = TestsFor(radii);
  const float reach = std::max({radii.alignment, radii.cohesion, radii.separation});
  if (n < 2 || !(reach > 0)) return;  // nobody has a neighbour
  FlockSums* s = sums.data();
  if (n < kMinGridCount || !BuildGrid(p, n, reach)) {
    for (int i = 0; i < n; ++i) {
      // Element i's sums stay in registers over its row; the earlier rows added theirs first.
      FlockSums own = s[i];
      const glm::vec2 pi = p[i], vi = v[i];
      for (int j = i + 1; j < n; ++j) AddPair<true>(pi, vi, own, p[j], v[j], s[j], tests);
      s[i] = own;
    }
    return;
  }
  usedGrid_ = true;
  const int* members = members_.data();
  const auto cellBegin = [&](int c) { return cellStart_[static_cast<std::size_t>(c)]; };
  const auto Add = [&](int i, int j) { AddPair<false>(p[i], v[i], s[i], p[j], v[j], s[j], tests); };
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
