#pragma once

#include <glm/vec3.hpp>
#include <span>

#include "lines/base/line_segment_info.h"

namespace kestrune {

// Values of a per-point list at a LineSegmentInfo. An info of an empty line (ids -1) gives zero;
// an id outside the list throws std::out_of_range. A NaN lerp counts as 0, so a bad lookup
// never spreads NaN into the lists.
struct LineLerpUtils {
  // array[id1] + (array[id2] - array[id1]) * lerp, lerp clamped to 0..1.
  static float Lerp(std::span<const float> array, const LineSegmentInfo& info);
  static glm::vec3 Lerp(std::span<const glm::vec3> array, const LineSegmentInfo& info);
  // The same with lerp not clamped: extrapolates before the start and past the end.
  static glm::vec3 LerpUnclamped(std::span<const glm::vec3> array, const LineSegmentInfo& info);
  // Turns array[id1] toward array[id2] by the share lerp (clamped to 0..1) of the angle between
  // them, and blends their lengths linearly: the interpolation for tangents. t is clamped to
  // 0..1 (NaN reads 0) here too.
  static glm::vec3 Slerp(std::span<const glm::vec3> array, const LineSegmentInfo& info);
  static glm::vec3 Slerp(glm::vec3 a, glm::vec3 b, float t);
};

}  // namespace kestrune
