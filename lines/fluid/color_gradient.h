#pragma once

#include <vector>

#include "engine/core/files/color.h"
#include "engine/core/files/field_set.h"

namespace kestrune {

// One colour of a gradient at its place `time` (0..1).
struct ColorGradientKey {
  float time = 0;
  engine::Color color;
  static void DescribeFields(engine::FieldSet<ColorGradientKey>& f);
};

// Colours blended linearly between keys; before the first key and after the last the nearest
// key's colour holds. Authored as {"colorKeys": [{"time": 0, "color": [r, g, b, a]}, ...]}, the
// keys in any order, at most kMaxKeys of them.
struct ColorGradient {
  static constexpr std::size_t kMaxKeys = 32;

  std::vector<ColorGradientKey> colorKeys;  // none: opaque white everywhere

  // The colour at t; t is clamped to 0..1 and NaN reads 0. Of keys sharing a time the first
  // listed counts.
  engine::Color Evaluate(float t) const;

  static void DescribeFields(engine::FieldSet<ColorGradient>& f);
};

}  // namespace kestrune
