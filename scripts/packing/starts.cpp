#include "scripts/packing/starts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrune::packing {
namespace {

const double kSqrt3 = std::sqrt(3.0);

double Reach(Shape shape, double x, double y) {
  return shape == Shape::Circle ? std::hypot(x, y) : std::max(std::fabs(x), std::fabs(y));
}

double ReachOf(Shape shape, const std::vector<double>& xy) {
  double h = 0;
  for (size_t i = 0; i < xy.size(); i += 2) h = std::max(h, Reach(shape, xy[i], xy[i + 1]));
  return h;
}

// Rows of circles `dx` apart; neighbouring rows touch, so they lie dy = sqrt(4 - dx^2 / 4)
// apart when shifted by half a spacing (dx = 2 is the hexagonal packing, larger dx flattens
// it toward a square grid turned 45 degrees) and 2 apart when not shifted (square grid).
struct RowPattern {
  int rows, perRow, drop;  // drop: how many fewer circles odd rows hold (0 or 1)
  bool shifted;
  double dx = 2;

  double dy() const { return shifted ? std::sqrt(4 - dx * dx / 4) : 2.0; }
  double width() const { return 2 + dx * (perRow - 1) + (shifted && drop == 0 && rows > 1 ? dx / 2 : 0); }
  double height() const { return 2 + dy() * (rows - 1); }
  double side() const { return std::max(width(), height()); }
  int count() const { return rows * perRow - (rows / 2) * drop; }

  // Widens the rows while that lowers a too-tall arrangement (bisection on width = height).
  void Balance() {
    if (!shifted || height() <= width()) return;
    double lo = 2, hi = 2 * std::sqrt(2.0);
    for (int k = 0; k < 60; ++k) {
      dx = (lo + hi) / 2;
      (height() > width() ? lo : hi) = dx;
    }
    dx = hi;
  }
};

}  // namespace

Start HexInCircle(int n, double u, double v) {
  const double radius = std::sqrt(n * 2 * kSqrt3 / std::numbers::pi) + 4;
  const int reach = static_cast<int>(radius / kSqrt3) + 3;
  std::vector<std::pair<double, std::pair<double, double>>> points;
  for (int j = -reach; j <= reach; ++j) {
    for (int i = -2 * reach; i <= 2 * reach; ++i) {
      double x = 2 * (i + u) + (j + v), y = kSqrt3 * (j + v);
      double r = std::hypot(x, y);
      if (r <= radius) points.push_back({r, {x, y}});
    }
  }
  std::partial_sort(points.begin(), points.begin() + n, points.end());
  Start start;
  for (int k = 0; k < n; ++k) {
    start.xy.push_back(points[k].second.first);
    start.xy.push_back(points[k].second.second);
  }
  start.h = points[n - 1].first;
  return start;
}

std::vector<Start> BestHexInCircle(int n, int keep) {
  // The lattice's symmetry makes shifts within one cell enough; a 24 x 24 grid of them
  // covers the distinct arrangements of the outer ring well.
  std::vector<Start> all;
  for (int a = 0; a < 24; ++a) {
    for (int b = 0; b < 24; ++b) all.push_back(HexInCircle(n, a / 24.0, b / 24.0));
  }
  std::sort(all.begin(), all.end(), [](const Start& l, const Start& r) { return l.h < r.h; });
  std::vector<Start> best;
  for (auto& s : all) {
    bool same = false;
    for (auto& b : best) same = same || std::fabs(b.h - s.h) < 1e-9;
    if (!same) best.push_back(std::move(s));
    if (static_cast<int>(best.size()) == keep) break;
  }
  return best;
}

std::vector<Start> BestRowsInSquare(int n, int keep) {
  std::vector<RowPattern> patterns;
  // A square grid of ceil(sqrt n) per side always fits, so taller arrangements never win.
  const double tallest = 2.0 * std::ceil(std::sqrt(static_cast<double>(n))) + 2;
  for (int rows = 1; rows <= n; ++rows) {
    if (2 + (rows - 1) * std::sqrt(2.0) > tallest) break;
    int a = (n + rows - 1) / rows;
    patterns.push_back({rows, a, 0, false});
    if (rows == 1) continue;
    patterns.push_back({rows, a, 0, true});
    int b = (n + rows / 2 + rows - 1) / rows;
    if (b >= 2) patterns.push_back({rows, b, 1, true});
  }
  for (auto& p : patterns) p.Balance();
  std::sort(patterns.begin(), patterns.end(),
            [](const RowPattern& l, const RowPattern& r) { return l.side() < r.side(); });
  std::vector<Start> starts;
  for (const auto& p : patterns) {
    // Two ways to shed the surplus: all from the last row, or one from the end of each of the
    // first rows (slack spread over the height, which lets rows buckle when squeezed).
    for (int spread = 0; spread < (p.count() > n ? 2 : 1); ++spread) {
      if (static_cast<int>(starts.size()) == keep) return starts;
      const int surplus = p.count() - n;
      Start start;
      for (int r = 0; r < p.rows; ++r) {
        bool odd = r % 2 == 1;
        int count = p.perRow - (odd ? p.drop : 0);
        int skipFirst = 0, skipLast = 0;
        if (spread == 1 && r < surplus) (r % 4 < 2 ? skipLast : skipFirst) = 1;
        if (spread == 0 && r == p.rows - 1) skipLast = std::min(surplus, count);
        double x0 = 1 + (p.shifted && odd ? p.dx / 2 : 0);
        for (int c = skipFirst; c < count - skipLast; ++c) {
          start.xy.push_back(x0 + p.dx * c - p.width() / 2);
          start.xy.push_back(1 + p.dy() * r - p.height() / 2);
        }
      }
      // A surplus larger than the row count: the rest comes off the last row.
      start.xy.resize(std::min(start.xy.size(), static_cast<size_t>(2 * n)));
      if (static_cast<int>(start.xy.size()) < 2 * n) continue;
      start.h = ReachOf(Shape::Square, start.xy);
      starts.push_back(std::move(start));
    }
  }
  return starts;
}

Start RandomScatter(Shape shape, int n, engine::Rng& rng, Relaxer& relaxer) {
  // Start at about half the final density, where relaxing apart is quick.
  double h = std::sqrt(n / 0.5) * (shape == Shape::Circle ? 1.0 : 0.9) + 1;
  Start start;
  while (true) {
    start.xy.clear();
    for (int i = 0; i < n; ++i) {
      double x, y;
      do {
        x = (2 * rng.NextDouble() - 1) * h;
        y = (2 * rng.NextDouble() - 1) * h;
      } while (shape == Shape::Circle && x * x + y * y > h * h);
      start.xy.push_back(x);
      start.xy.push_back(y);
    }
    if (relaxer.Relax(start.xy, h, 20000)) break;
    h *= 1.05;
  }
  start.h = h;
  return start;
}

Start WithOneMore(Shape shape, const std::vector<double>& xy, double h, engine::Rng& rng, Relaxer& relaxer) {
  const size_t n = xy.size() / 2;
  double bestGap = -1e9, bx = 0, by = 0;
  const int samples = 400 + 40 * static_cast<int>(n);
  for (int s = 0; s < samples; ++s) {
    double x = (2 * rng.NextDouble() - 1) * h, y = (2 * rng.NextDouble() - 1) * h;
    if (Reach(shape, x, y) > h) continue;
    double gap = h - Reach(shape, x, y) + 1;  // clearance to the wall, in radii
    for (size_t i = 0; i < n && gap > bestGap; ++i) {
      gap = std::min(gap, std::hypot(x - xy[2 * i], y - xy[2 * i + 1]) - 1);
    }
    if (gap > bestGap) bestGap = gap, bx = x, by = y;
  }
  Start start{xy, h};
  start.xy.push_back(bx);
  start.xy.push_back(by);
  // Grow by a share of the container size (h + 1, which is never zero) until the newcomer fits.
  double grow = 1e-3;
  std::vector<double> trial;
  while (true) {
    trial = start.xy;
    start.h = h + grow * (h + 1);
    if (relaxer.Relax(trial, start.h, 5000)) break;
    grow *= 2;
  }
  start.xy.swap(trial);
  return start;
}

Start WithOneFewer(Shape shape, const std::vector<double>& xy, engine::Rng& rng) {
  const size_t n = xy.size() / 2;
  std::vector<std::pair<double, size_t>> byReach;
  for (size_t i = 0; i < n; ++i) byReach.push_back({Reach(shape, xy[2 * i], xy[2 * i + 1]), i});
  std::sort(byReach.rbegin(), byReach.rend());
  // Mostly the outermost circle; now and then one of the next few, for variety.
  size_t pick = byReach[std::min<size_t>(rng.Next(3) == 0 ? rng.Next(4) : 0, n - 1)].second;
  Start start;
  for (size_t i = 0; i < n; ++i) {
    if (i == pick) continue;
    start.xy.push_back(xy[2 * i]);
    start.xy.push_back(xy[2 * i + 1]);
  }
  start.h = ReachOf(shape, start.xy);
  return start;
}

}  // namespace kestrune::packing
