/*
 * Interpolates, measures and compares ranges, leaning on the clamped scalar helpers of
 * float_math.h. Bounds are used as stored and not sorted first, so the direction of a reversed
 * range carries through interpolation and mapping.
 */
#include "geometry/math/float_range.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "geometry/math/float_math.h"

namespace kestrune {

std::string FloatRange::ToString() const { return fmt::format("{0}: {1}, {2}: {3}", "min", min, "max", max); }

FloatRange FloatRangeUtils::Lerp(FloatRange range1, FloatRange range2, float t) {
  return {kestrune::Lerp(range1.min, range2.min, t), kestrune::Lerp(range1.max, range2.max, t)};
}

// A t outside [0, 1] extrapolates: the range (10, 20) at t = 1.5 gives 25.
float FloatRangeUtils::GetValueUnclamped(FloatRange range, float t) {
  return range.min + (range.max - range.min) * t;
}

float FloatRangeUtils::GetValue(FloatRange range, float t) { return kestrune::Lerp(range.min, range.max, t); }

float FloatRangeUtils::GetNormalizedInRange(FloatRange range, float value) {
  return InverseLerp(range.min, range.max, value);
}

// The absolute value keeps the length of a reversed range positive.
float FloatRangeUtils::GetLength(FloatRange range) { return std::fabs(range.max - range.min); }

float FloatRangeUtils::Max(FloatRange range) { return std::max(range.min, range.max); }

float FloatRangeUtils::Map(FloatRange inputRange, FloatRange outputRange, float value) {
  // Mapping 2.5 from (0, 10) to (100, 200) goes through 0.25 to 125, while 20 clamps to 200. An
  // empty input range gives outputRange.min.
  return GetValue(outputRange, GetNormalizedInRange(inputRange, value));
}

bool FloatRangeUtils::IsInRange(FloatRange innerRange, FloatRange outerRange) {
  return innerRange.min >= outerRange.min && innerRange.max <= outerRange.max;
}

}  // namespace kestrune
