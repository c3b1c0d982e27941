#pragma once

// Scalar helpers every geometry operation builds on. Angles are degrees.

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrune {

// Approximately equal: |a - b| below a millionth of the larger magnitude, or below eight times
// the smallest positive float near zero.
inline bool Approximately(float a, float b) {
  return std::abs(a - b) <
         std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// a + (b - a) * t with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// Where v lies between a and b, clamped to [0, 1]; 0 for an empty interval (a == b), so a
// zero-width range never divides by zero.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

// (t - c) brought into (-180, 180] with a floor modulo, so it also wraps negative differences.
inline float WrappedDeltaAngle(float current, float target) {
  float d = target - current;
  d -= 360.0f * std::floor(d / 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

// From a toward b along the shorter arc; t clamped to [0, 1].
inline float WrappedLerpAngle(float a, float b, float t) { return a + WrappedDeltaAngle(a, b) * Clamp01(t); }

}  // namespace kestrune
