/*
 * Answers packing questions from a table of radii, by direct index or by a linear search for a
 * count. The ring lookup chains the two: it turns the free centre into an equivalent number of
 * circles, adds the requested ones and scales the table radius back up.
 */
#include "geometry/math/circle_packing.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

#include "geometry/math/packing_tables.h"

namespace kestrune {

float CirclePackingTable::RadiusAt(std::int64_t circleCount) const {
  // The test runs on the signed value, since a negative count cast to size_t would become a huge
  // index.
  if (circleCount < 0 || circleCount >= static_cast<std::int64_t>(radii_.size())) {
    throw std::out_of_range(fmt::format("Circle packing not defined for circle count = {}", circleCount));
  }
  return radii_[static_cast<size_t>(circleCount)];
}

float CirclePackingTable::GetRadius(int circleCount) const { return RadiusAt(circleCount); }

int CirclePackingTable::GetCount(float radius) const {
  // A radius below radii_[1] gives 0, and a NaN radius matches no entry and reaches the throw.
  for (size_t n = 1; n < radii_.size(); ++n) {
    if (radius < radii_[n]) return static_cast<int>(n - 1);
  }
  throw std::out_of_range(fmt::format("Circle packing not defined for radius {}", radius));
}

float CirclePackingTable::GetRadius(float centerAreaRadius, int circleCount, float circleSize) const {
  if (circleSize < 0.001f) return 0.0f;
  // With radii {0, 1, 2, 2.2, 2.5}, a centre radius of 4 and two circles of size 2, GetCount(2) is
  // 2 and the result is radii_[4] * 2 = 5.
  int centerCount = GetCount(centerAreaRadius / circleSize);
  // Summed wide so that a huge count fails with its value instead of overflowing.
  return RadiusAt(static_cast<std::int64_t>(circleCount) + centerCount) * circleSize;
}

std::span<const float> CirclePacking::radii() {
  // Static storage keeps the returned span valid for the rest of the program, and the initialiser
  // runs once even with concurrent first calls.
  static const std::array<float, kMaxCircleCount + 1> table = [] {
    std::array<float, kMaxCircleCount + 1> values{};
    auto milli = packing_tables::CircleRadiiMilli();
    for (size_t n = 0; n < values.size(); ++n) values[n] = static_cast<float>(milli[n]) / 1000.0f;
    return values;
  }();
  return table;
}

}  // namespace kestrune
