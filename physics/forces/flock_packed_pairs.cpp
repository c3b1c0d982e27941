#include "physics/forces/flock_packed_pairs.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "geometry/math/float_math.h"

namespace kestrune {

namespace {

// x where take holds, else -0: adding -0 leaves every float as it is (even a sum of -0), so a
// pair out of reach adds nothing, bit for bit. Written on the bits, so that the compiler keeps it
// a select (a select of floats may become a conditional add, which it then won't vectorise).
[[gnu::always_inline]] inline float Taken(bool take, float x) {
  const std::uint32_t mask = 0u - static_cast<std::uint32_t>(take);
  return std::bit_cast<float>((std::bit_cast<std::uint32_t>(x) & mask) | (0x80000000u & ~mask));
}

struct Partner {
  float x, y, vx, vy;
};

// Adds partner q's heading and position to each element in [begin, end) within reach, and (with
// Flag) marks the ones within the separation radius. d points from the element to q, as the
// element's own walk would take it.
template <bool Flag>
[[gnu::always_inline]] inline void AddPartner(int begin, int end, Partner q, const FlockPairTests& t,
                                              const float* __restrict px, const float* __restrict py,
                                              float* __restrict hx, float* __restrict hy, float* __restrict cx,
                                              float* __restrict cy, int* __restrict hn, int* __restrict cn,
                                              int* __restrict near) {
  for (int i = begin; i < end; ++i) {
    const float dx = q.x - px[i], dy = q.y - py[i];
    const float dd = dx * dx + dy * dy;
    const bool heading = dd < t.alignmentSqr;
    const bool close = dd < t.cohesionSqr;
    hx[i] += Taken(heading, q.vx);
    hy[i] += Taken(heading, q.vy);
    cx[i] += Taken(close, q.x);
    cy[i] += Taken(close, q.y);
    hn[i] += heading;
    cn[i] += close;
    if constexpr (Flag) near[i] = dd <= t.separationSqr;
  }
}

}  // namespace

void FlockPackedPairs::Pack(const glm::vec2* p, const glm::vec2* v, int n) {
  const auto size = static_cast<std::size_t>(n);
  for (std::vector<float>* list : {&px_, &py_, &vx_, &vy_}) list->resize(size);
  for (std::vector<float>* list : {&headingX_, &headingY_, &positionX_, &positionY_, &awayX_, &awayY_})
    list->assign(size, 0.0f);
  headingCount_.assign(size, 0);
  positionCount_.assign(size, 0);
  for (std::vector<int>* list : {&near_, &listed_, &pushed_}) list->resize(size);
  for (std::vector<float>* list : {&listedX_, &listedY_, &pushX_, &pushY_}) list->resize(size);
  for (std::size_t i = 0; i < size; ++i) {
    px_[i] = p[i].x, py_[i] = p[i].y;
    vx_[i] = v[i].x, vy_[i] = v[i].y;
  }
}

// The separation of the partner with each element before it that AddPartner flagged, in index
// order: element i < partner adds its push after those of its earlier partners, and the
// partner, whose pushes from later elements come at their own turns, adds these first. The
// flagged elements are listed without a branch, their pushes worked out in a loop the compiler
// vectorises (the square roots and divisions lane by lane, as a walk of their own would take
// them), then added in order.
// Inlined into each build of Gather, so it is vectorised for the same instructions.
[[gnu::always_inline]] inline void FlockPackedPairs::Separate(int partner, const FlockPairTests& t) {
  const auto b = static_cast<std::size_t>(partner);
  const float bx = px_[b], by = py_[b];
  const float *__restrict px = px_.data(), *__restrict py = py_.data();
  const int* __restrict near = near_.data();
  int* __restrict listed = listed_.data();
  float *__restrict listedX = listedX_.data(), *__restrict listedY = listedY_.data();
  std::size_t count = 0;
  for (std::size_t i = 0; i < b; ++i) {
    listed[count] = static_cast<int>(i), listedX[count] = px[i], listedY[count] = py[i];
    count += static_cast<std::size_t>(near[i]);
  }
  float *__restrict pushX = pushX_.data(), *__restrict pushY = pushY_.data();
  int* __restrict pushed = pushed_.data();
  for (std::size_t k = 0; k < count; ++k) {
    const float dx = bx - listedX[k], dy = by - listedY[k];
    const float L = std::sqrt(dx * dx + dy * dy);
    // Weight 1 at contact, falling to 0 at the separation distance: InverseLerp(separation, 0,
    // L) written out, as a separation that flags anyone is above 0.
    const float weight = Clamp01((L - t.separation) / (0.0f - t.separation));
    pushX[k] = (dx / L) * weight;
    pushY[k] = (dy / L) * weight;
    pushed[k] = L > 0.001f && L < t.separation;
  }
  float awayBX = awayX_[b], awayBY = awayY_[b];
  for (std::size_t k = 0; k < count; ++k) {
    if (!pushed[k]) continue;  // on the spot, or at the radius once rounded: seldom
    const auto a = static_cast<std::size_t>(listed[k]);
    awayX_[a] += pushX[k], awayY_[a] += pushY[k];
    awayBX -= pushX[k], awayBY -= pushY[k];
  }
  awayX_[b] = awayBX, awayY_[b] = awayBY;
}

// Built twice, for processors with AVX2 (eight lanes) and for the rest (four), chosen when the
// program starts; both do the same arithmetic in the same order.
[[gnu::target_clones("avx2", "default")]] void FlockPackedPairs::Gather(const glm::vec2* p, const glm::vec2* v, int n, const FlockPairTests& t,
                              FlockSums* sums) {
  Pack(p, v, n);
  const float *px = px_.data(), *py = py_.data();
  float *hx = headingX_.data(), *hy = headingY_.data(), *cx = positionX_.data(), *cy = positionY_.data();
  int *hn = headingCount_.data(), *cn = positionCount_.data();
  int* near = near_.data();
  // Partner j in turn, so that every element takes its partners in index order.
  for (int j = 0; j < n; ++j) {
    const auto q = static_cast<std::size_t>(j);
    const Partner partner{px[q], py[q], vx_[q], vy_[q]};
    AddPartner<true>(0, j, partner, t, px, py, hx, hy, cx, cy, hn, cn, near);
    AddPartner<false>(j + 1, n, partner, t, px, py, hx, hy, cx, cy, hn, cn, near);
    Separate(j, t);
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
    sums[i] = {{hx[i], hy[i]}, {cx[i], cy[i]}, {awayX_[i], awayY_[i]}, hn[i], cn[i]};
}

}  // namespace kestrune
