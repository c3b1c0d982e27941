#pragma once

#include <span>

namespace kestrune {

// Lookups in a table of square sizes: requiredSize[n] is the side of a square that holds n
// non-overlapping circles of radius 1. Works on any such table; SquarePacking uses the one
// that ships with the game.
class SquarePackingTable {
 public:
  explicit SquarePackingTable(std::span<const float> requiredSize) : requiredSize_(requiredSize) {}

  // 0 for no circles, else requiredSize[circleCount]; throws std::out_of_range outside the
  // table.
  float GetSideLength(int circleCount) const;

  std::span<const float> requiredSize() const { return requiredSize_; }

 private:
  std::span<const float> requiredSize_;
};

class SquarePacking {
 public:
  static constexpr int kMaxCircleCount = 1708;

  // The shipped table, 1709 entries (three decimals), filled on first use.
  static std::span<const float> requiredSize();

  static float GetSideLength(int circleCount) {
    return SquarePackingTable(requiredSize()).GetSideLength(circleCount);
  }
};

}  // namespace kestrune
