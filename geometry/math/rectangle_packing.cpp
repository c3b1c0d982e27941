#include "geometry/math/rectangle_packing.h"

namespace kestrune {

float RectanglePacking::GetTriangularPackingEstimatedCount(float w, float h, float radius) {
  constexpr float kPi = 3.1415927f;
  constexpr float kHexagonalDensity = 0.9068997f;
  float circleArea = kPi * radius * radius;
  // Zero-size circles would give an infinite (or NaN) count that callers turn into characters.
  if (!(circleArea > 0.0f)) return 0.0f;
  return w * h / circleArea * kHexagonalDensity;
}

}  // namespace kestrune
