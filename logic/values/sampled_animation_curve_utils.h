#pragma once

#include <span>

#include "engine/core/files/animation_curve.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// A curve read at evenly spaced times into an array, and the array read back as a curve.
struct SampledAnimationCurveUtils {
  // Entry i of n := the curve at first + (last - first) / (n - 1) * i, from its first key time to
  // its last. Throws std::invalid_argument for fewer than 2 samples or a curve without keys.
  static void Sample(const engine::AnimationCurve& curve, std::span<float> samples);
  // pos's place in range, clamped to 0..1, read between the neighbouring samples linearly (the
  // last sample at the end, the first for an empty range). Throws std::invalid_argument for no
  // samples.
  static float Interpolate(std::span<const float> samples, FloatRange range, float pos);
};

}  // namespace kestrune
