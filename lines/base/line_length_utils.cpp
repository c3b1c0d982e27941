#include "lines/base/line_length_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrune {

namespace {
// (s - from) / (to - from), 0 for a segment of no length.
float SegmentLerp(float from, float to, float s) { return to == from ? 0.0f : (s - from) / (to - from); }

// Rounds half to even and saturates at the ends of int; NaN gives 0.
int SaturatingRound(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMax = std::numeric_limits<int>::max();
  return static_cast<int>(std::nearbyint(std::clamp(value, -kMax, kMax)));
}
}  // namespace

LineSegmentInfo LineLengthUtils::GetSegmentInfoAtLength(std::span<const float> lengths, float s) {
  const int n = static_cast<int>(lengths.size());
  if (n == 0) return {-1, -1, 0};
  if (n == 1) return {0, 0, 0};
  if (std::isnan(s)) return {0, 1, s};
  if (s <= lengths[0]) return {0, 1, lengths[1] == lengths[0] ? 0.0f : s / (lengths[1] - lengths[0])};
  if (s >= lengths[n - 1]) return {n - 2, n - 1, SegmentLerp(lengths[n - 2], lengths[n - 1], s)};
  int i = n - 2;
  while (i > 0 && lengths[i] > s) --i;
  return {i, i + 1, SegmentLerp(lengths[i], lengths[i + 1], s)};
}

LineLengthUtils::CellRange LineLengthUtils::GetCellRange(float length, int cellCount, int id1, int id2,
                                                         float maxDist) {
  if (cellCount <= 0) return {0, -1};
  const double cellLength = static_cast<double>(length) / cellCount;
  const int r = cellLength > 0 ? SaturatingRound(maxDist / cellLength) : std::numeric_limits<int>::max();
  // Widened so that an id near the ends of int minus r cannot overflow.
  auto clampCell = [cellCount](long long id) { return static_cast<int>(std::clamp<long long>(id, 0, cellCount - 1)); };
  const int first = clampCell(static_cast<long long>(id1) - r);
  const int last = clampCell(static_cast<long long>(id2) + r);
  return {first, last - first};
}

}  // namespace kestrune
