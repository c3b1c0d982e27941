/*
 * Blends two values with a weight that flattens at both ends; a value of 0.25 weighs 0.15625.
 */
#include "geometry/math/interpolation.h"

#include "geometry/math/float_math.h"

namespace kestrune {

float Interpolation::Hermite(float start, float end, float value) {
  float t = Clamp01(value);
  return Lerp(start, end, t * t * (3.0f - 2.0f * t));
}

}  // namespace kestrune
