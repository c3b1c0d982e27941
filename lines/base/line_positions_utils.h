#pragma once

#include <glm/vec3.hpp>
#include <span>

#include "lines/base/line_segment_info.h"

namespace kestrune {

struct LinePositionsUtils {
  // The point of the polyline closest to testPos as (k, k+1, t). Each segment's t is the
  // clamped projection in the x-y plane; the distance to that point is then measured in 3D, z
  // included. The nearest segment wins, the first on a tie; a segment of no length in x-y
  // never wins. No points: (-1, -1, 0); one point: (0, 0, 0); only segments of no length:
  // (0, 1, 0).
  static LineSegmentInfo GetClosestPointLerpData(std::span<const glm::vec3> linePositions, glm::vec3 testPos);
};

}  // namespace kestrune
