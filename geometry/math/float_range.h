#pragma once

#include <string>

namespace kestrune {

// Two bounds, in this order. Nothing keeps min <= max: a reversed range is legal and every
// FloatRangeUtils operation says what it does with one.
struct FloatRange {
  float min = 0;
  float max = 0;

  FloatRange() = default;
  FloatRange(float min, float max) : min(min), max(max) {}

  // "min: {min}, max: {max}".
  std::string ToString() const;

  bool operator==(const FloatRange&) const = default;

  // Authored fields; templated so that only the engine's field codecs need to know FieldSet.
  template <class Fields>
  static void DescribeFields(Fields& f) {
    f.Add("min", &FloatRange::min).Add("max", &FloatRange::max);
  }
};

// Operations on ranges; every t and every normalised result is clamped to [0, 1] unless the
// name says Unclamped.
class FloatRangeUtils {
 public:
  // Bound by bound between two ranges.
  static FloatRange Lerp(FloatRange range1, FloatRange range2, float t);
  static float GetValueUnclamped(FloatRange range, float t);
  static float GetValue(FloatRange range, float t);
  // 0 at min, 1 at max, clamped; 0 for an empty range (min == max). A reversed range gives 1
  // at min and 0 at max.
  static float GetNormalizedInRange(FloatRange range, float value);
  static float GetLength(FloatRange range);
  static float Max(FloatRange range);
  // The value's normalised place in inputRange, read off outputRange.
  static float Map(FloatRange inputRange, FloatRange outputRange, float value);
  // Both bounds of innerRange lie within outerRange, ends included.
  static bool IsInRange(FloatRange innerRange, FloatRange outerRange);
};

}  // namespace kestrune
