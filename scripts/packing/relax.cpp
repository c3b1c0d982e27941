/*
 * Packs unit circles by minimising a penalty, the squared depth of each overlap and of each reach
 * past the wall, which is zero exactly when everything fits. Compress shrinks the container in
 * small steps and has Relax repair a trial copy at each one; Relax runs L-BFGS on Energy, which
 * finds close pairs through a cell grid rebuilt on every call. ExactSize stands apart from the
 * solver and measures what a configuration really needs. The grid lives in members, so threads
 * must not share a Relaxer.
 */
#include "scripts/packing/relax.h"

#include <algorithm>
#include <cmath>

namespace kestrune::packing {
namespace {

// Overlaps below 1e-10 radii are far under the stored precision (1e-3); ExactSize removes
// whatever is left anyway.
constexpr double kFeasibleEnergy = 1e-20;
// Step and gradient-change pairs kept for L-BFGS; the oldest goes when a ninth arrives.
constexpr int kHistory = 8;
// Largest move of one circle per iteration, so a step never tunnels through a neighbour.
constexpr double kMaxMove = 0.25;

double Dot(const std::vector<double>& a, const std::vector<double>& b) {
  double s = 0;
  for (size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
  return s;
}

// Gives the centre's distance from the origin in the container's own norm, with h not subtracted:
// (3, 4) gives 5 in a circle and 4 in a square.
double WallExcess(Shape shape, double x, double y) {
  return shape == Shape::Circle ? std::sqrt(x * x + y * y) : std::max(std::fabs(x), std::fabs(y));
}

}  // namespace

double SizeFromHalf(Shape shape, double h) { return shape == Shape::Circle ? h + 1 : 2 * (h + 1); }
double HalfFromSize(Shape shape, double size) { return shape == Shape::Circle ? size - 1 : size / 2 - 1; }

double ExactSize(Shape shape, const std::vector<double>& xy) {
  const size_t n = xy.size() / 2;
  // Starting at the squared touching distance means a loose packing is never scaled down. Two
  // circles at x = -0.95 and 0.95 are 1.9 apart, so the scale is 2 / 1.9, the reach becomes 1 and
  // the circle container gets radius 2.
  double minDist2 = 4;
  double reach = 0;
  for (size_t i = 0; i < n; ++i) {
    reach = std::max(reach, WallExcess(shape, xy[2 * i], xy[2 * i + 1]));
    for (size_t j = i + 1; j < n; ++j) {
      double dx = xy[2 * i] - xy[2 * j], dy = xy[2 * i + 1] - xy[2 * j + 1];
      minDist2 = std::min(minDist2, dx * dx + dy * dy);
    }
  }
  double scale = minDist2 < 4 ? 2 / std::sqrt(minDist2) : 1;
  return SizeFromHalf(shape, reach * scale);
}

void Relaxer::BuildCells(const std::vector<double>& xy, double h) {
  const int n = static_cast<int>(xy.size() / 2);
  // Cells of side 2 (one diameter): only circles in neighbouring cells can overlap.
  cellOrigin_ = -(h + 2);
  // The grid reaches 2 past h on every side: h = 1 gives origin -3 and 3 cells, covering -3 to 3.
  cellsPerSide_ = std::max(1, static_cast<int>(std::ceil((2 * h + 4) / 2.0)));
  const int cells = cellsPerSide_ * cellsPerSide_;
  // Counting sort: counts go in one slot late, so that after the running sum cell c owns the items
  // from cellStart_[c] up to cellStart_[c + 1]. Cells with 2, 0 and 3 circles give 0, 2, 2, 5.
  cellStart_.assign(cells + 1, 0);
  cellOf_.resize(n);
  for (int i = 0; i < n; ++i) {
    // A centre outside the grid goes into a border cell. Clamping never moves two cells further
    // apart, so no overlapping pair is missed.
    int cx = std::clamp(static_cast<int>((xy[2 * i] - cellOrigin_) / 2.0), 0, cellsPerSide_ - 1);
    int cy = std::clamp(static_cast<int>((xy[2 * i + 1] - cellOrigin_) / 2.0), 0, cellsPerSide_ - 1);
    cellOf_[i] = cy * cellsPerSide_ + cx;
    ++cellStart_[cellOf_[i] + 1];
  }
  for (int c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  cellItems_.resize(n);
  // Separate write cursors, because Energy still needs cellStart_ as the cell boundaries.
  std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (int i = 0; i < n; ++i) cellItems_[fill[cellOf_[i]]++] = i;
}

double Relaxer::Energy(const std::vector<double>& xy, double h, std::vector<double>* grad) {
  const int n = static_cast<int>(xy.size() / 2);
  if (grad) grad->assign(xy.size(), 0.0);
  BuildCells(xy, h);
  double energy = 0;
  auto pair = [&](int i, int j) {
    double dx = xy[2 * i] - xy[2 * j], dy = xy[2 * i + 1] - xy[2 * j + 1];
    double d2 = dx * dx + dy * dy;
    if (d2 >= 4) return;
    double d = std::sqrt(d2);
    double overlap = 2 - d;
    energy += overlap * overlap;
    if (!grad) return;
    // Coincident centres: push apart along an arbitrary but fixed direction.
    double ux = d > 1e-12 ? dx / d : 1, uy = d > 1e-12 ? dy / d : 0;
    // Derivative of (2 - d)^2 by d. At distance 1.5 the energy is 0.25 and f is -1, so stepping
    // against the gradient drives the two circles apart.
    double f = -2 * overlap;
    (*grad)[2 * i] += f * ux;
    (*grad)[2 * i + 1] += f * uy;
    (*grad)[2 * j] -= f * ux;
    (*grad)[2 * j + 1] -= f * uy;
  };
  const int side = cellsPerSide_;
  for (int cy = 0; cy < side; ++cy) {
    for (int cx = 0; cx < side; ++cx) {
      const int c = cy * side + cx;
      for (int a = cellStart_[c]; a < cellStart_[c + 1]; ++a) {
        for (int b = a + 1; b < cellStart_[c + 1]; ++b) pair(cellItems_[a], cellItems_[b]);
      }
      // Half stencil: each neighbouring pair of cells is visited once.
      const int offsets[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
      for (const auto& o : offsets) {
        int nx = cx + o[0], ny = cy + o[1];
        // No offset has a negative y, so ny needs no lower check.
        if (nx < 0 || nx >= side || ny >= side) continue;
        const int c2 = ny * side + nx;
        for (int a = cellStart_[c]; a < cellStart_[c + 1]; ++a) {
          for (int b = cellStart_[c2]; b < cellStart_[c2 + 1]; ++b) pair(cellItems_[a], cellItems_[b]);
        }
      }
    }
  }
  for (int i = 0; i < n; ++i) {
    double x = xy[2 * i], y = xy[2 * i + 1];
    if (shape_ == Shape::Circle) {
      double r = std::sqrt(x * x + y * y);
      if (r <= h) continue;
      double over = r - h;
      energy += over * over;
      if (grad) {
        (*grad)[2 * i] += 2 * over * x / r;
        (*grad)[2 * i + 1] += 2 * over * y / r;
      }
    } else {
      // Each axis is penalised by itself, so a circle past a corner is pushed back from both
      // walls.
      for (int k = 0; k < 2; ++k) {
        double v = xy[2 * i + k];
        double over = std::fabs(v) - h;
        if (over <= 0) continue;
        energy += over * over;
        if (grad) (*grad)[2 * i + k] += 2 * over * (v > 0 ? 1 : -1);
      }
    }
  }
  return energy;
}

// Works on xy in place and leaves it changed even on failure, which is why Compress passes a copy.
bool Relaxer::Relax(std::vector<double>& xy, double h, int maxIterations) {
  const size_t dim = xy.size();
  std::vector<double> g, gNext, d(dim), xNext(dim);
  std::vector<std::vector<double>> s, y;
  std::vector<double> rho;
  double energy = Energy(xy, h, &g);
  double checkpoint = energy;
  for (int it = 0; it < maxIterations; ++it) {
    if (energy < kFeasibleEnergy) return true;
    // L-BFGS two-loop recursion for the search direction.
    d = g;
    std::vector<double> alpha(s.size());
    for (int k = static_cast<int>(s.size()) - 1; k >= 0; --k) {
      alpha[k] = rho[k] * Dot(s[k], d);
      for (size_t i = 0; i < dim; ++i) d[i] -= alpha[k] * y[k][i];
    }
    if (!s.empty()) {
      // Scales the direction by the newest curvature estimate. The divisor cannot be zero, since
      // only pairs with a positive product sy are stored.
      double gamma = Dot(s.back(), y.back()) / Dot(y.back(), y.back());
      for (auto& v : d) v *= gamma;
    }
    for (size_t k = 0; k < s.size(); ++k) {
      double beta = rho[k] * Dot(y[k], d);
      for (size_t i = 0; i < dim; ++i) d[i] += (alpha[k] - beta) * s[k][i];
    }
    for (auto& v : d) v = -v;
    double slope = Dot(g, d);
    // Not a descent direction, so the history is dropped and plain steepest descent takes over.
    if (slope >= 0) {
      s.clear(), y.clear(), rho.clear();
      for (size_t i = 0; i < dim; ++i) d[i] = -g[i];
      slope = Dot(g, d);
    }
    double longest = 0;
    for (size_t i = 0; i < dim; i += 2) longest = std::max(longest, std::hypot(d[i], d[i + 1]));
    // One factor for all circles keeps the direction: a longest move of 1 gives a step of 0.25.
    double step = longest > kMaxMove ? kMaxMove / longest : 1.0;
    double next = 0;
    bool accepted = false;
    for (int tries = 0; tries < 40; ++tries) {
      for (size_t i = 0; i < dim; ++i) xNext[i] = xy[i] + step * d[i];
      next = Energy(xNext, h, &gNext);
      // Armijo test: slope is negative, so the energy must really fall, by at least a small share
      // of what the slope predicts.
      if (next <= energy + 1e-4 * step * slope) {
        accepted = true;
        break;
      }
      step *= 0.5;
    }
    if (!accepted) {
      if (s.empty()) return false;  // even steepest descent makes no progress: jammed
      s.clear(), y.clear(), rho.clear();
      // Retries from the same point without history; g and energy still match xy, because the
      // failed tries wrote only to xNext and gNext.
      continue;
    }
    std::vector<double> sk(dim), yk(dim);
    for (size_t i = 0; i < dim; ++i) sk[i] = xNext[i] - xy[i], yk[i] = gNext[i] - g[i];
    double sy = Dot(sk, yk);
    // Without positive curvature the pair would spoil the descent direction, so it is left out
    // while the step itself still counts.
    if (sy > 1e-30) {
      if (static_cast<int>(s.size()) == kHistory)
        s.erase(s.begin()), y.erase(y.begin()), rho.erase(rho.begin());
      s.push_back(std::move(sk));
      y.push_back(std::move(yk));
      rho.push_back(1 / sy);
    }
    xy.swap(xNext);
    g.swap(gNext);
    energy = next;
    // A jammed configuration settles at a positive energy; one that can still open up keeps
    // falling fast toward zero.
    if ((it + 1) % 100 == 0) {
      // With a checkpoint of 1, an energy of 0.3 ends the run as jammed and 0.2 lets it go on.
      if (energy > 0.25 * checkpoint) return energy < kFeasibleEnergy;
      checkpoint = energy;
    }
  }
  return energy < kFeasibleEnergy;
}

double Relaxer::Compress(std::vector<double>& xy, double h, int iterationsPerStep, double minStep) {
  double step = 1e-3;
  std::vector<double> trial;
  // A lone circle (h = 0) cannot be squeezed further.
  while (step >= minStep && h > 1e-9) {
    trial = xy;
    double smaller = h * (1 - step);
    if (Relax(trial, smaller, iterationsPerStep)) {
      // xy and h change together and only after a success, so a failed trial leaves the last fit
      // intact.
      xy.swap(trial);
      h = smaller;
      step = std::min(step * 1.5, 0.02);
    } else {
      // The step is a share of h. From 1e-3, three failures in a row give 3.5e-4, 1.2e-4 and
      // 4.3e-5, which ends the loop for a minStep of 5e-5.
      step *= 0.35;
    }
  }
  return h;
}

}  // namespace kestrune::packing
