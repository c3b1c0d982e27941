/*
 * Tests a filter that thins a point set at random: it picks a remaining point, keeps it, drops the
 * points closer than a radius, and repeats until none remain. The result holds indices in pick
 * order. The main check runs it against a plain quadratic version with an equally seeded
 * generator, so both the picks and the amount of random numbers drawn must agree. Other tests
 * cover the spacing guarantee, the exact radius boundary, the grid of cells and the refusal of bad
 * input.
 */
#include "geometry/math/points_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/refusals.h"

namespace kestrune {
namespace {

// The filter as plainly as it can be written: an ordered candidate array that each removal
// copies, and every candidate tested against every pick.
std::vector<int> NaiveFilter(const std::vector<glm::vec3>& points, float radius, engine::Rng& rand) {
  // Candidates stay in ascending index order after each removal. The order is part of the contract
  // being compared, since a draw is a position in this list and another order would turn the same
  // draw into a different point.
  std::vector<int> candidates;
  for (int i = 0; i < static_cast<int>(points.size()); ++i) candidates.push_back(i);
  std::vector<int> result;
  while (!candidates.empty()) {
    const int pick = rand.Next(static_cast<int>(candidates.size()));
    const int idx = candidates[pick];
    result.push_back(idx);
    std::vector<int> next;
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
      // Removing the pick explicitly makes the list shrink in each round whatever the radius, so
      // the loop ends.
      if (i == pick) continue;
      const glm::vec3 d = points[candidates[i]] - points[idx];
      // Strictly closer points go; one at exactly the radius stays a candidate.
      if (!(d.x * d.x + d.y * d.y + d.z * d.z < radius * radius)) next.push_back(candidates[i]);
    }
    candidates = next;
  }
  return result;
}

// Equal min.z and max.z give a flat cloud. C++ leaves the evaluation order of the three draws
// open, so a seed may give other points under another compiler; the tests therefore compare
// results and properties, not fixed coordinates.
std::vector<glm::vec3> Cloud(engine::Rng& rand, int n, glm::vec3 min, glm::vec3 max) {
  std::vector<glm::vec3> points;
  for (int i = 0; i < n; ++i)
    points.emplace_back(rand.Range(min.x, max.x), rand.Range(min.y, max.y), rand.Range(min.z, max.z));
  return points;
}

TEST(PointsFilter, MatchesThePlainAlgorithmPickForPick) {
  struct Case {
    int n;
    glm::vec3 min, max;
    float radius;
  };
  // Flat and deep boxes, radii from a few cells to one cell over everything, and a box whose
  // extent is a whole number of cells (points on its max face).
  const Case cases[] = {
      {300, {0, 0, 0}, {10, 10, 0}, 1.6f},   {500, {-5, -3, 0}, {5, 3, 0}, 0.4f},
      {200, {0, 0, 0}, {4, 4, 4}, 1.0f},     {50, {0, 0, 0}, {1, 1, 0}, 10.0f},
      {400, {0, 0, 0}, {17.320508f, 8.660254f, 0}, 1.0f}, {1000, {0, 0, 0}, {30, 20, 0}, 1.6f},
  };
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << ", n " << c.n << ", radius " << c.radius);
      engine::Rng cloudRand(seed);
      std::vector<glm::vec3> points = Cloud(cloudRand, c.n, c.min, c.max);
      points.push_back(c.max);  // on the max corner
      points.push_back(c.min);
      // Both generators start in the same state, apart from the one that made the cloud. Comparing
      // their next values afterwards catches an extra or missing draw that left the picks
      // unchanged.
      engine::Rng a(seed * 7), b(seed * 7);
      EXPECT_EQ(PointsFilter::DistanceFilter(points, c.min, c.max, c.radius, a), NaiveFilter(points, c.radius, b));
      EXPECT_EQ(a.NextUInt(), b.NextUInt()) << "the filter drew a different count of numbers";
    }
  }
}

TEST(PointsFilter, KeptPointsAreApartAndEveryDroppedOneNearAKeptOne) {
  engine::Rng rand(11);
  const std::vector<glm::vec3> points = Cloud(rand, 2000, {0, 0, 0}, {20, 20, 0});
  const float radius = 1.6f;
  const std::vector<int> kept = PointsFilter::DistanceFilter(points, {0, 0, 0}, {20, 20, 0}, radius, rand);
  // Guards against the pair checks below passing on a nearly empty result.
  ASSERT_GT(kept.size(), 50u);
  EXPECT_FALSE(std::is_sorted(kept.begin(), kept.end())) << "indices come in pick order";
  std::vector<bool> isKept(points.size());
  for (int k : kept) isKept[k] = true;
  // The small tolerance covers rounding: glm::length takes a square root, while the plain filter
  // compares squared distances.
  for (std::size_t i = 0; i < kept.size(); ++i)
    for (std::size_t j = i + 1; j < kept.size(); ++j)
      ASSERT_GE(glm::length(points[kept[i]] - points[kept[j]]), radius * (1 - 1e-6f));
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (isKept[i]) continue;
    const bool near = std::any_of(kept.begin(), kept.end(),
                                  [&](int k) { return glm::length(points[i] - points[k]) < radius; });
    EXPECT_TRUE(near) << "point " << i << " was dropped with no kept point near it";
  }
}

TEST(PointsFilter, DistanceExactlyTheRadiusKeepsBothJustBelowKeepsThePickedOne) {
  const float r = 1.6f;
  struct Case {
    glm::vec3 second;
    std::size_t kept;
  };
  // std::nextafter gives the largest float below r, so the boundary is pinned between two
  // neighbouring floats, on z as well as x.
  const Case cases[] = {
      {{r, 0, 0}, 2},
      {{0, r, 0}, 2},
      {{0, 0, r}, 2},
      {{std::nextafter(r, 0.0f), 0, 0}, 1},
      {{0, 0, std::nextafter(r, 0.0f)}, 1},
      {{1.1f, 1.1f, 0}, 1},  // diagonal, 1.556 apart
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.second.x << ", " << c.second.y << ", " << c.second.z);
    const std::vector<glm::vec3> points = {{0, 0, 0}, c.second};
    // The reference generator repeats the filter's first draw. On the first round position i in
    // the candidate list is still point i, so Next(2) directly names the index that must come
    // first.
    engine::Rng rand(5), reference(5);
    const std::vector<int> kept = PointsFilter::DistanceFilter(points, {0, 0, 0}, {r, r, r}, r, rand);
    ASSERT_EQ(kept.size(), c.kept);
    EXPECT_EQ(kept[0], reference.Next(2)) << "the first pick is kept";
  }
}

TEST(PointsFilter, FewOrCoincidentPoints) {
  engine::Rng rand(3), reference(3);
  EXPECT_TRUE(PointsFilter::DistanceFilter({}, {0, 0, 0}, {1, 1, 0}, 1, rand).empty());
  EXPECT_EQ(rand.NextUInt(), reference.NextUInt()) << "no points, no draws";

  const std::vector<glm::vec3> one = {{0.5f, 0.5f, 0}};
  EXPECT_EQ(PointsFilter::DistanceFilter(one, {0, 0, 0}, {1, 1, 0}, 1, rand), std::vector<int>{0});
  // Repeats the filter's single draw to keep the two generators in step for the comparison.
  reference.NextUInt();
  EXPECT_EQ(rand.NextUInt(), reference.NextUInt()) << "one point, one draw";

  // The box has no extent at all here, yet the points still need a cell; one pick then drops the
  // other 39.
  const std::vector<glm::vec3> same(40, glm::vec3(2, 2, 0));
  EXPECT_EQ(PointsFilter::DistanceFilter(same, {2, 2, 0}, {2, 2, 0}, 0.5f, rand).size(), 1u);
}

TEST(PointsFilter, GridCellsAndTheMaxFace) {
  engine::Rng rand(1);
  const float r = 1.7320508f;  // cells of size 1
  const std::vector<glm::vec3> none;
  // The cell edge is radius / sqrt(3), so a cell's diagonal equals the radius. Counts round up,
  // 2.5 to 3, and a flat axis still gets one cell.
  PointsFilter::Data data(none, r, rand, {0, 0, 0}, {4, 2.5f, 0});
  EXPECT_EQ(data.cellsX(), 4);
  EXPECT_EQ(data.cellsY(), 3);
  EXPECT_EQ(data.cellsZ(), 1);
  struct Case {
    glm::vec3 p;
    glm::ivec3 cell;
  };
  // x = 4 on the max face would fall in cell 4, one past the end, and is put in cell 3.
  const Case cases[] = {{{0, 0, 0}, {0, 0, 0}}, {{3.999f, 2.4f, 0}, {3, 2, 0}},
                        {{4, 2.5f, 0}, {3, 2, 0}}, {{1, 1, 0}, {1, 1, 0}}};
  for (const Case& c : cases) EXPECT_EQ(data.CellOf(c.p), c.cell) << c.p.x << ", " << c.p.y;
}

TEST(PointsFilter, RefusesWhatItCannotFilter) {
  struct Input {
    std::vector<glm::vec3> points;
    glm::vec3 min, max;
    float radius;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The radius and box rows have no points, so these checks must come before the early return for
  // empty input. A NaN coordinate has to count as outside, although it compares neither below min
  // nor above max.
  const testing::Refusal<Input> invalid[] = {
      {{{}, {0, 0, 0}, {1, 1, 0}, 0}, "radius"},
      {{{}, {0, 0, 0}, {1, 1, 0}, -1}, "radius"},
      {{{}, {0, 0, 0}, {1, 1, 0}, nan}, "radius"},
      {{{}, {0, 0, 0}, {1, 1, 0}, inf}, "radius"},
      {{{}, {0, 0, 0}, {inf, 1, 0}, 1}, "box"},
      {{{{2, 0, 0}}, {0, 0, 0}, {1, 1, 0}, 1}, "point 0 lies outside"},
      {{{{0, 0, 0}, {nan, 0, 0}}, {0, 0, 0}, {1, 1, 0}, 1}, "point 1 lies outside"},
  };
  auto run = [](const Input& in) {
    engine::Rng rand(1);
    PointsFilter::DistanceFilter(in.points, in.min, in.max, in.radius, rand);
  };
  testing::ExpectRefusals<std::invalid_argument>(invalid, run);
  // A tiny radius over a big box: refused before any cell is made.
  const testing::Refusal<Input> tooManyCells[] = {
      {{{}, {0, 0, 0}, {1000, 1000, 0}, 0.01f}, "cells"},
      {{{}, {-1e30f, 0, 0}, {1e30f, 0, 0}, 1}, "cells"},
      {{{}, {0, 0, 0}, {100, 100, 100}, 0.5f}, "cells"},
  };
  // Too many cells is a separate exception type from malformed input. Radius 0.5 in a box of side
  // 100 means a cell edge of about 0.289, hence 347 cells per axis and some 42 million in total.
  testing::ExpectRefusals<std::length_error>(tooManyCells, run);
}

}  // namespace
}  // namespace kestrune
