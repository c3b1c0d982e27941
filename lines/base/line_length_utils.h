#pragma once

#include <span>

#include "lines/base/line_segment_info.h"

namespace kestrune {

// Lookups by distance along a line, on the lengths list of LineLength (element 0 is 0).
struct LineLengthUtils {
  // The segment holding the distance searchPos. No lengths: (-1, -1, 0); one: (0, 0, 0). Before
  // the start the lerp is negative, past the end above 1. Inside, the last point whose length
  // is at or below searchPos starts the segment, so a distance on a point's length lies in the
  // segment that starts there and the last length gives (n-2, n-1, 1). A segment whose two
  // lengths are equal gives lerp 0 instead of dividing by zero; a NaN searchPos gives
  // (0, 1, NaN), which isValid refuses.
  static LineSegmentInfo GetSegmentInfoAtLength(std::span<const float> lengthAlongLine, float searchPos);

  // Cells first .. first + length (start + length is the last index, callers decide whether it
  // is included).
  struct CellRange {
    int start = 0;
    int length = 0;
    bool operator==(const CellRange&) const = default;
  };
  // The cells within maxDist of the segment id1..id2 of a line of cellCount equal cells:
  // r = maxDist / (length / cellCount), rounded half to even; first = clamp(id1 - r),
  // last = clamp(id2 + r), both to 0 .. cellCount - 1. Without cells the range is {0, -1}
  // (no index); a line of no length, or an infinite maxDist, reaches every cell.
  static CellRange GetCellRange(float length, int cellCount, int id1, int id2, float maxDist);
};

}  // namespace kestrune
