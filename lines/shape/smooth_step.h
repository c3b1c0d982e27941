#pragma once

#include "geometry/math/float_math.h"

namespace kestrune {

// t²(3 - 2t) with t = clamp01((x - a) / (b - a)): 0 up to a, 1 from b on. Equal ends give a
// step at a (0 below it, 1 from it on) instead of a division by zero; reversed ends fall from 1
// to 0.
inline float SmoothStep(float a, float b, float x) {
  if (a == b) return x < a ? 0.0f : 1.0f;
  const float t = Clamp01((x - a) / (b - a));
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace kestrune
