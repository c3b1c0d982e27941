/*
 * Evaluates cubic Bezier segments and cuts them into parameters that follow their bends. Points
 * and tangents both come from the polynomial helpers in BezierUtils. Length is measured on evenly
 * spaced parameters, while Subdivide halves pieces recursively and stops early where the segment
 * is nearly straight.
 */
#include "lines/curves/bezier_segment_3d.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace kestrune {

const BezierSegmentSubdivideSettings BezierSegmentSubdivideSettings::Default{1, 0.01f, 1};

namespace {
// The zero test avoids a division by zero, which would spread NaN into the angle tests and
// tangents.
glm::vec3 DirectionOf(glm::vec3 v) {
  const float lengthSqr = glm::dot(v, v);
  return lengthSqr > 0 ? v / std::sqrt(lengthSqr) : glm::vec3(0);
}

struct Subdivider {
  const BezierSegment3D& segment;
  float threshold;
  float minDistSqr;
  std::vector<float>& out;

  // Appends the parameters strictly between t0 and t1, in order.
  void Split(float t0, float t1, int depth) {
    // Splits happen at depths 0 to 15, so one segment adds at most 65,535 inner parameters.
    if (depth >= BezierSegment3DUtils::kMaxDepth) return;
    const glm::vec3 a = BezierSegment3DUtils::GetPoint(segment, t0);
    const glm::vec3 b = BezierSegment3DUtils::GetPoint(segment, t1);
    const glm::vec3 ab = a - b;
    if (glm::dot(ab, ab) < minDistSqr) return;
    const float m = (t0 + t1) / 2;
    const glm::vec3 c = BezierSegment3DUtils::GetPoint(segment, m);
    const glm::vec3 tangent = BezierSegment3DUtils::GetTangent(segment, m);
    // Both directions point away from c, so on a straight piece d1 and d2 are opposite and their
    // dot product is near -1. The tangent points toward b, which brings its product with d1 near
    // -1 as well. A zero tangent gives 0 and so never counts as straight.
    const glm::vec3 d1 = DirectionOf(a - c);
    const glm::vec3 d2 = DirectionOf(b - c);
    // Straight enough: a, c and b almost on one line and the tangent at c along it.
    if (glm::dot(d1, d2) < threshold && glm::dot(d1, tangent) < threshold) return;
    // The left half, the middle and then the right half: this order keeps the output sorted
    // without a sort.
    Split(t0, m, depth + 1);
    out.push_back(m);
    Split(m, t1, depth + 1);
  }
};
}  // namespace

glm::vec3 BezierUtils::GetCubicPoint(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3) {
  const float u = 1 - t;
  return u * u * u * p0 + 3 * t * u * u * p1 + 3 * t * t * u * p2 + t * t * t * p3;
}

glm::vec3 BezierUtils::GetCubicDerivative(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3) {
  // A handle lying on its end point makes this zero, and GetTangent then returns a zero vector.
  if (t <= 0) return 3.0f * (p1 - p0);
  if (t >= 1) return 3.0f * (p3 - p2);
  return 3.0f * (p3 - 3.0f * p2 + 3.0f * p1 - p0) * t * t + 2.0f * (3.0f * p2 - 6.0f * p1 + 3.0f * p0) * t +
         (3.0f * p1 - 3.0f * p0);
}

glm::vec3 BezierSegment3DUtils::GetPoint(const BezierSegment3D& s, float t) {
  return BezierUtils::GetCubicPoint(t, s.p0, s.p1, s.p2, s.p3);
}

glm::vec3 BezierSegment3DUtils::GetTangent(const BezierSegment3D& s, float t) {
  return DirectionOf(BezierUtils::GetCubicDerivative(t, s.p0, s.p1, s.p2, s.p3));
}

float BezierSegment3DUtils::ApproximateLength(const BezierSegment3D& segment, int resolution) {
  if (resolution <= 0) return 0;
  float length = 0;
  glm::vec3 previous = segment.p0;
  // The step at i = 0 adds nothing, because previous already holds p0. Resolution 2 samples t = 0,
  // 0.5 and 1 and sums two chords.
  for (int i = 0; i <= resolution; ++i) {
    const glm::vec3 point = GetPoint(segment, static_cast<float>(i) / static_cast<float>(resolution));
    length += glm::distance(point, previous);
    previous = point;
  }
  return length;
}

void BezierSegment3DUtils::Subdivide(const BezierSegment3D& segment, std::vector<float>& subdivisions,
                                     const BezierSegmentSubdivideSettings& setting) {
  // With maxAngle 1 this is cos(179°), about -0.99985; a smaller maxAngle moves it closer to -1
  // and cuts finer.
  const float threshold = static_cast<float>(std::cos((180.0 - setting.maxAngle) * std::numbers::pi / 180.0));
  Subdivider subdivider{segment, threshold, setting.minDist * setting.minDist, subdivisions};
  // The list is appended to and not cleared, so a caller reusing it must empty it first.
  subdivisions.push_back(0);
  subdivider.Split(0, 1, 0);
  subdivisions.push_back(1);
}

}  // namespace kestrune
