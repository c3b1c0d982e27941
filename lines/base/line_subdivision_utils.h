#pragma once

#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "lines/base/line_segment_info.h"

namespace kestrune {

// Resampling of a polyline into points an equal distance apart.
struct LineSubdivisionUtils {
  // The most samples SpaceEqually appends in one call, far above any line of a scene.
  static constexpr int kMaxSamples = 1'000'000;

  // distances[k] = distance along the polyline from point 0 to point k (3D); one element per
  // point, none for no points. The list is overwritten.
  static void CreateDistancesList(std::span<const glm::vec3> inPoints, std::vector<float>& distances);

  // Appends samples at 0, spacing, 2 x spacing, ... as (k, k+1, lerp) into the polyline of the
  // distances, and the end (m-2, m-1, 1) as one more sample when the next regular sample would
  // overshoot the end by less than 0.05. Appends nothing unless spacing is finite and above 0 and
  // there are at least two distances; throws std::length_error, appending nothing, when the
  // samples would number more than kMaxSamples.
  static void SpaceEqually(std::span<const float> distances, std::vector<LineSegmentInfo>& outPoints, float spacing);
};

}  // namespace kestrune
