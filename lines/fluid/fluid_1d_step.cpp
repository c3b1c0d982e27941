// The fluid step of one chain, the hot loop of the fluid pass. The chain is stepped in planar
// form (pressures and velocities as separate float arrays) so the loops over the cells are
// branch-free and the compiler turns them into vector code; every sum is formed in the same
// order as cell by cell, so the results are the same bit for bit.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "lines/fluid/fluid_1d_line_simulation.h"

namespace kestrune {

namespace {

// Bounds that keep a cell finite whatever an input wrote into it: what lies outside (or is NaN)
// is brought back before it can spread.
constexpr float kMinPressure = 0.0001f;
constexpr float kMaxPressure = 1e15f;
constexpr float kMaxSpeed = 1e9f;

// Cells whose landings are worked out together, on the stack.
constexpr int kBlock = 64;
// Longer chains land cell by cell (see LandNextDoor).
constexpr int kMaxNextDoorCells = 1 << 22;

// Adding -0 leaves every float as it is (+0 too), so a share that lands nowhere is added as
// -0 and the sums stay those of the shares that land.
constexpr float kNothing = -0.0f;

float ClampPressure(float p) { return p > kMinPressure ? (kMaxPressure < p ? kMaxPressure : p) : kMinPressure; }
float ClampVelocity(float v) { return v == v ? (v < -kMaxSpeed ? -kMaxSpeed : (kMaxSpeed < v ? kMaxSpeed : v)) : 0.0f; }

// The planar chain: n pressures, then n velocities, in one float run.
struct Planar {
  float* p;
  float* v;
};

Planar PlanarIn(std::span<glm::vec2> cells) {
  float* base = &cells[0].x;
  return {base, base + cells.size()};
}

// The pressure difference to both neighbours pushes; at the ends a cell is its own neighbour.
// In place: the push reads only pressures.
void Push(const float* __restrict p, float* __restrict v, int n, float force) {
  const float p0 = p[0], pn = p[n - 1];
  v[0] += force * ((p0 - p0) - (p[1] - p0));
  for (int k = 1; k < n - 1; ++k) v[k] += force * ((p[k - 1] - p[k]) - (p[k + 1] - p[k]));
  v[n - 1] += force * ((p[n - 2] - pn) - (pn - pn));
}

// Each value takes `diffusion` of the way to the mean of itself and its two neighbours.
void Diffuse(const float* __restrict a, float* __restrict out, int n, float diffusion) {
  out[0] = a[0] + ((a[0] + a[0] + a[1]) / 3.0f - a[0]) * diffusion;
  for (int k = 1; k < n - 1; ++k) out[k] = a[k] + ((a[k] + a[k - 1] + a[k + 1]) / 3.0f - a[k]) * diffusion;
  out[n - 1] = a[n - 1] + ((a[n - 1] + a[n - 2] + a[n - 1]) / 3.0f - a[n - 1]) * diffusion;
}

// Damping and the bounds, after the contents have landed.
void Settle(float* __restrict p, float* __restrict v, int begin, int end, float damping) {
  for (int k = begin; k < end; ++k) {
    v[k] = ClampVelocity(v[k] * damping);
    p[k] = ClampPressure(p[k]);
  }
}

// Where cell k's contents land: x = k + velocity x toCells, split between floor(x) and the cell
// after. The landing is tested as a float, so a huge velocity never converts out of the int
// range; outside (-1, n) nothing lands in the chain.
struct Landing {
  bool lands;
  int f;
  float w;
};
Landing LandingOf(int k, float velocity, float toCells, float limit) {
  const float x = static_cast<float>(k) + velocity * toCells;
  const bool lands = (x > -1.0f) & (x < limit);
  const float safe = lands ? x : 0.0f;
  const int f = static_cast<int>(safe + 1.0f) - 1;  // floor, as safe + 1 > 0
  const float t = safe - static_cast<float>(f);
  const float low = t < 0.0f ? 0.0f : t;
  return {lands, f, 1.0f < low ? 1.0f : low};
}

// The contents of `from` land in `to` in any order of landings: each cell in turn adds its two
// shares where they fall. Whatever lands outside the chain is lost.
void ScatterAnywhere(Planar from, Planar to, int n, float toCells) {
  std::fill(to.p, to.p + n, 0.0f);
  std::fill(to.v, to.v + n, 0.0f);
  for (int k = 0; k < n; ++k) {
    const Landing l = LandingOf(k, from.v[k], toCells, static_cast<float>(n));
    if (!l.lands) continue;
    if (l.f >= 0) {
      to.p[l.f] += (1 - l.w) * from.p[k];
      to.v[l.f] += (1 - l.w) * from.v[k];
    }
    if (l.f + 1 < n) {
      to.p[l.f + 1] += l.w * from.p[k];
      to.v[l.f + 1] += l.w * from.v[k];
    }
  }
}

// The shares of the cells of one block, by the cell they land in: the cell before, the cell
// itself, the cell after (kNothing where none lands). Slot i is cell begin - 1 + i.
struct BlockShares {
  float beforeP[kBlock + 2], beforeV[kBlock + 2];
  float selfP[kBlock + 2], selfV[kBlock + 2];
  float afterP[kBlock + 2], afterV[kBlock + 2];
};

// Selection by bit mask (all ones or none), so the loops below have no branch to take.
std::uint32_t Mask(bool c) { return 0u - static_cast<std::uint32_t>(c); }
float Pick(std::uint32_t mask, float a, float b) {
  return std::bit_cast<float>((std::bit_cast<std::uint32_t>(a) & mask) | (std::bit_cast<std::uint32_t>(b) & ~mask));
}

// Fills the shares of cells [first, last) into their slots and returns whether every cell that
// lands does so on itself and the cell after or on the cell before and itself. The landing is
// LandingOf's, worked out without a branch: floor(x + 1) by rounding through 2^23 (exact while
// the chain has fewer than kMaxNextDoorCells cells), and the clamp of the weight to 0..1 as
// max(u, 0), since u stays below 1 for a cell that lands.
bool LandNextDoor(Planar from, int first, int last, int slot0, float toCells, float limit, BlockShares& s) {
  std::uint32_t far = 0;
  for (int k = first; k < last; ++k) {
    const int i = k - slot0;
    const float p = from.p[k], v = from.v[k];
    const float kf = static_cast<float>(k);
    const float x = kf + v * toCells;
    const std::uint32_t lands = Mask(x > -1.0f) & Mask(x < limit);
    const float t = x + 1.0f;
    const float nearest = (t + 8388608.0f) - 8388608.0f;
    const float f = (nearest - Pick(Mask(nearest > t), 1.0f, 0.0f)) - 1.0f;
    const float u = x - f;
    const float w = 0.5f * (u + std::fabs(u));
    const std::uint32_t here = lands & Mask(f == kf);           // on k and k + 1
    const std::uint32_t behind = lands & Mask(f == kf - 1.0f);  // on k - 1 and k
    far |= lands & ~here & ~behind;
    const float lowP = (1 - w) * p, lowV = (1 - w) * v;
    const float highP = w * p, highV = w * v;
    s.beforeP[i] = Pick(behind, lowP, kNothing);
    s.beforeV[i] = Pick(behind, lowV, kNothing);
    s.selfP[i] = Pick(here, lowP, Pick(behind, highP, kNothing));
    s.selfV[i] = Pick(here, lowV, Pick(behind, highV, kNothing));
    s.afterP[i] = Pick(here, highP, kNothing);
    s.afterV[i] = Pick(here, highV, kNothing);
  }
  return far == 0;
}

// The contents of `from` land in `to` when every landing is next door, a block at a time:
// cell j gathers, in the order of the cells they come from, the share of j - 1, its own and
// that of j + 1. Returns false (with `to` partly written) when some cell lands farther away.
bool ScatterNextDoor(Planar from, Planar to, int n, float toCells, float damping) {
  const float limit = static_cast<float>(n);
  BlockShares s;
  for (int begin = 0; begin < n; begin += kBlock) {
    const int end = std::min(begin + kBlock, n);
    const int slot0 = begin - 1;
    // Cells just outside the chain send nothing.
    const int first = std::max(begin - 1, 0), last = std::min(end + 1, n);
    for (int i : {0, end - slot0}) {
      s.beforeP[i] = s.beforeV[i] = s.selfP[i] = s.selfV[i] = s.afterP[i] = s.afterV[i] = kNothing;
    }
    if (!LandNextDoor(from, first, last, slot0, toCells, limit, s)) return false;
    for (int j = begin; j < end; ++j) {
      const int i = j - slot0;
      to.p[j] = ((0.0f + s.afterP[i - 1]) + s.selfP[i]) + s.beforeP[i + 1];
      to.v[j] = ((0.0f + s.afterV[i - 1]) + s.selfV[i]) + s.beforeV[i + 1];
    }
    Settle(to.p, to.v, begin, end, damping);
  }
  return true;
}

}  // namespace

void Fluid1DSimulationGroup_SimulateStepSystem::Step(std::span<glm::vec2> m, std::span<glm::vec2> d, float length,
                                                     const Fluid1DSimulationSettings& s, float dt) {
  const int n = static_cast<int>(m.size());
  if (n == 0 || !(length >= 0.0001f) || s.iterationCount < 1 || static_cast<int>(d.size()) < n) return;
  const float h = dt / static_cast<float>(s.iterationCount);
  const float damping = std::exp(-s.drag * h);
  const float cellSize = length / static_cast<float>(n);
  const float force = h * s.pressureForce;
  const float toCells = h / cellSize;
  // The state lives in the scratch between sub-steps (`state`); the cells' own storage holds
  // the diffused contents on their way (`moving`).
  const Planar state = PlanarIn(d.first(static_cast<std::size_t>(n)));
  for (int k = 0; k < n; ++k) {
    state.p[k] = m[static_cast<std::size_t>(k)].x;
    state.v[k] = m[static_cast<std::size_t>(k)].y;
  }
  const Planar moving = PlanarIn(m);
  for (int iteration = 0; iteration < s.iterationCount; ++iteration) {
    if (n == 1) {
      moving.p[0] = state.p[0];
      moving.v[0] = state.v[0];
    } else {
      Push(state.p, state.v, n, force);
      Diffuse(state.p, moving.p, n, s.diffusion);
      Diffuse(state.v, moving.v, n, s.diffusion);
    }
    // Each cell's contents move by its velocity and land split between the two cells they
    // reach; nearly always next door, else cell by cell.
    if (n >= kMaxNextDoorCells || !ScatterNextDoor(moving, state, n, toCells, damping)) {
      ScatterAnywhere(moving, state, n, toCells);
      Settle(state.p, state.v, 0, n, damping);
    }
  }
  for (int k = n - 1; k >= 0; --k) m[static_cast<std::size_t>(k)] = {state.p[k], state.v[k]};
}

}  // namespace kestrune
