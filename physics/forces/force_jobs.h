#pragma once

#include <cmath>
#include <glm/vec2.hpp>

#include "engine/platform/jobs.h"
#include "geometry/math/float_math.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// What every force source, modifier and the integrator share: the parallel walk over a
// buffer's elements and the small range arithmetic of their formulas.
namespace ForceJobs {

// fn(i) for every element in [0, n) as one parallel job in batches of about batch elements;
// waits for it. Each call writes only element i, so the result does not depend on the threads.
// Allocates nothing per call: the force block runs it many times every tick.
template <class F>
void ForEachElement(int n, int batch, const F& fn) {
  engine::RunParallelFor(n, batch, fn);
}

// Below this many elements a walk whose elements cost a few arithmetic operations each runs on
// the calling thread: waking the workers costs more than the walk itself (from tens of
// microseconds, far more on a busy machine, against about 20 ns an element).
inline constexpr int kInlineLightElements = 4096;

// As ForEachElement, for such light elements: on the calling thread below kInlineLightElements.
// The result is the same either way, as each call writes only element i.
template <class F>
void ForEachLightElement(int n, int batch, const F& fn) {
  if (n >= kInlineLightElements) return engine::RunParallelFor(n, batch, fn);
  for (int i = 0; i < n; ++i) fn(i);
}

// The normalised place of x in r, clamped to 0..1; 0 for an empty range; a reversed range
// gives 1 at min and 0 at max.
inline float InverseLerp(FloatRange r, float x) { return kestrune::InverseLerp(r.min, r.max, x); }
// min + (max − min) × t, t clamped to 0..1.
inline float Lerp(FloatRange r, float t) { return kestrune::Lerp(r.min, r.max, t); }
inline float Sign(float x) { return x > 0 ? 1.0f : (x < 0 ? -1.0f : 0.0f); }
inline glm::vec2 Sign(glm::vec2 v) { return {Sign(v.x), Sign(v.y)}; }

// Below this length a direction is taken as none: sources give no force rather than divide by it.
inline constexpr float kMinLength = 1e-5f;

// v with every non-finite component made 0: the last line before a force leaves the buffer.
inline glm::vec2 FiniteOrZero(glm::vec2 v) {
  return {std::isfinite(v.x) ? v.x : 0.0f, std::isfinite(v.y) ? v.y : 0.0f};
}

}  // namespace ForceJobs

}  // namespace kestrune
