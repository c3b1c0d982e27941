#include "lines/base/line_subdivision_utils.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

namespace kestrune {

namespace {
// Where s lies from a to b, clamped to 0..1; 0 when a == b.
float InverseLerp01(float a, float b, float s) {
  if (a == b) return 0;
  const float t = (s - a) / (b - a);
  return t < 0 ? 0.0f : (t > 1 ? 1.0f : t);
}

// The sample count SpaceEqually would reach: the regular ones and the end.
double SampleEstimate(float total, float spacing) { return std::floor(static_cast<double>(total) / spacing) + 2; }

// Where the end sample goes: the next regular sample overshoots the end by less than this.
constexpr float kEndSampleReach = 0.05f;
}  // namespace

void LineSubdivisionUtils::CreateDistancesList(std::span<const glm::vec3> inPoints, std::vector<float>& distances) {
  distances.resize(inPoints.size());
  for (std::size_t k = 0; k < inPoints.size(); ++k)
    distances[k] = k == 0 ? 0.0f : distances[k - 1] + glm::distance(inPoints[k], inPoints[k - 1]);
}

void LineSubdivisionUtils::SpaceEqually(std::span<const float> distances, std::vector<LineSegmentInfo>& outPoints,
                                        float spacing) {
  const int m = static_cast<int>(distances.size());
  if (m < 2 || !std::isfinite(spacing) || spacing <= 0) return;
  const float total = distances[static_cast<std::size_t>(m - 1)];
  if (SampleEstimate(total, spacing) > kMaxSamples)
    throw std::length_error(fmt::format("Spacing {} over a line {} long gives more than {} points", spacing, total,
                                        kMaxSamples));
  float s = 0;
  int cursor = 0;
  for (;;) {
    int k = cursor;
    while (k <= m - 2 && distances[static_cast<std::size_t>(k + 1)] < s) ++k;
    if (k > m - 2) {
      if (s < total + kEndSampleReach) outPoints.push_back({m - 2, m - 1, 1});
      return;
    }
    const auto from = static_cast<std::size_t>(k);
    outPoints.push_back({k, k + 1, InverseLerp01(distances[from], distances[from + 1], s)});
    cursor = k;  // one segment can hold several samples
    s += spacing;
  }
}

}  // namespace kestrune
