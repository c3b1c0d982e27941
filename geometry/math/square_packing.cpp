/*
 * Looks up a square's side by circle count in a table of floats, which is converted once from
 * thousandths and shared as a span.
 */
#include "geometry/math/square_packing.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

#include "geometry/math/packing_tables.h"

namespace kestrune {

float SquarePackingTable::GetSideLength(int circleCount) const {
  // Answered before the bounds test, so a count of zero works even with an empty table.
  if (circleCount == 0) return 0.0f;
  if (circleCount < 0 || static_cast<size_t>(circleCount) >= requiredSize_.size()) {
    throw std::out_of_range(fmt::format("Square packing not defined for count = {}", circleCount));
  }
  return requiredSize_[static_cast<size_t>(circleCount)];
}

std::span<const float> SquarePacking::requiredSize() {
  // The static array lives until the program ends, which keeps the returned span valid.
  static const std::array<float, kMaxCircleCount + 1> table = [] {
    std::array<float, kMaxCircleCount + 1> values{};
    auto milli = packing_tables::SquareSideMilli();
    for (size_t n = 0; n < values.size(); ++n) values[n] = static_cast<float>(milli[n]) / 1000.0f;
    return values;
  }();
  return table;
}

}  // namespace kestrune
