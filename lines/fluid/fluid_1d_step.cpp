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
constexpr int kBlock = 256;
// Longer chains land cell by cell: LandNextDoor counts cells in floats, exact below 2^24.
constexpr int kMaxNextDoorCells = 1 << 22;

// What a cell that lands nowhere adds. The sums a cell gathers start at +0, and a sum that
// starts at +0 is never -0, so adding +0 changes nothing: the sums are those of the shares
// that land.
constexpr float kNothing = 0.0f;

// The min and max written out as selects the vectoriser takes: NaN goes to the floor, and to 0
// for a velocity.
float ClampPressure(float p) {
  const float low = p > kMinPressure ? p : kMinPressure;
  return kMaxPressure < low ? kMaxPressure : low;
}
float ClampVelocity(float v) {
  const float low = -kMaxSpeed > v ? -kMaxSpeed : v;
  const float bounded = kMaxSpeed < low ? kMaxSpeed : low;
  return v == v ? bounded : 0.0f;
}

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
    if (l.f >= 0 && l.f < n) {  // x + 1 can round up to n + 1 for x just below n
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

// Selection by bit mask (all ones or none), so the loops below have no branch to take: `a`
// where the mask is set, else +0 (kNothing).
std::uint32_t Mask(bool c) { return c ? ~0u : 0u; }
float Only(std::uint32_t mask, float a) { return std::bit_cast<float>(std::bit_cast<std::uint32_t>(a) & mask); }

// Fills the shares of cells [first, last) into their slots and returns whether every cell that
// lands does so on itself and the cell after or on the cell before and itself. The landing is
// LandingOf's without a branch: f = floor(x + 1) - 1 is k exactly when x + 1 (rounded as there)
// lies in [k + 1, k + 2), and k - 1 when it lies in [k, k + 1); the weight's clamp to 0..1 is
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
    const std::uint32_t past = Mask(t >= kf + 1.0f);
    const std::uint32_t here = lands & past & Mask(t < kf + 2.0f);  // on k and k + 1
    const std::uint32_t behind = lands & ~past & Mask(t >= kf);     // on k - 1 and k
    far |= lands & ~here & ~behind;
    const float u = x - (kf - Only(behind, 1.0f));
    const float w = 0.5f * (u + std::fabs(u));  // max(u, 0) exactly, and no branch to split on
    const float lowP = (1 - w) * p, lowV = (1 - w) * v;
    const float highP = w * p, highV = w * v;
    s.beforeP[i] = Only(behind, lowP);
    s.beforeV[i] = Only(behind, lowV);
    s.selfP[i] = Only(here, lowP) + Only(behind, highP);  // at most one is not +0
    s.selfV[i] = Only(here, lowV) + Only(behind, highV);
    s.afterP[i] = Only(here, highP);
    s.afterV[i] = Only(here, highV);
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
    float* __restrict p = to.p;
    float* __restrict v = to.v;
    for (int j = begin; j < end; ++j) {  // gathered, damped and bounded as Settle does
      const int i = j - slot0;
      p[j] = ClampPressure(((0.0f + s.afterP[i - 1]) + s.selfP[i]) + s.beforeP[i + 1]);
      v[j] = ClampVelocity((((0.0f + s.afterV[i - 1]) + s.selfV[i]) + s.beforeV[i + 1]) * damping);
    }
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
  for (int k = 0; k < n; ++k) m[static_cast<std::size_t>(k)] = {state.p[k], state.v[k]};
}

}  // namespace kestrune
