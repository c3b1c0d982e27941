#pragma once

#include <cstdint>
#include <span>

namespace kestrune {

// Lookups in a table of container radii: radii[n] is the radius of a circle that holds n
// non-overlapping circles of radius 1. Works on any such table; CirclePacking uses the one
// that ships with the game.
class CirclePackingTable {
 public:
  explicit CirclePackingTable(std::span<const float> radii) : radii_(radii) {}

  // radii[circleCount]; throws std::out_of_range outside the table.
  float GetRadius(int circleCount) const;
  // How many unit circles fit a circle of this radius: one less than the first count, from 1
  // up, whose radius exceeds it (so a later entry that dips below is never reached). Throws
  // std::out_of_range when no entry exceeds it.
  int GetCount(float radius) const;
  // Radius of a ring of circleCount circles of radius circleSize around a free centre area of
  // radius centerAreaRadius; 0 for circles under 0.001.
  float GetRadius(float centerAreaRadius, int circleCount, float circleSize) const;

  std::span<const float> radii() const { return radii_; }

 private:
  float RadiusAt(std::int64_t circleCount) const;

  std::span<const float> radii_;
};

class CirclePacking {
 public:
  static constexpr int kMaxCircleCount = 2500;

  // The shipped table, 2501 entries (three decimals), filled on first use.
  static std::span<const float> radii();

  static float GetRadius(int circleCount) { return Table().GetRadius(circleCount); }
  static int GetCount(float radius) { return Table().GetCount(radius); }
  static float GetRadius(float centerAreaRadius, int circleCount, float circleSize) {
    return Table().GetRadius(centerAreaRadius, circleCount, circleSize);
  }

 private:
  static CirclePackingTable Table() { return CirclePackingTable(radii()); }
};

}  // namespace kestrune
