#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace kestrune {

// One cubic piece of a curve: from p0 to p3, pulled toward the handles p1 and p2.
struct BezierSegment3D {
  glm::vec3 p0{0}, p1{0}, p2{0}, p3{0};
};

// How finely Subdivide cuts a segment: it stops where the angle at the middle point of a piece
// exceeds 180 - maxAngle degrees with the tangent along the chord, or the ends of the piece lie
// closer than minDist. minTangentAddDist takes no part in it.
struct BezierSegmentSubdivideSettings {
  float maxAngle = 1;  // degrees
  float minDist = 0.01f;
  float minTangentAddDist = 1;

  static const BezierSegmentSubdivideSettings Default;
};

struct BezierUtils {
  // (1-t)³ p0 + 3t(1-t)² p1 + 3t²(1-t) p2 + t³ p3.
  static glm::vec3 GetCubicPoint(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3);
  // The derivative by t; at t <= 0 and t >= 1 the end directions 3(p1 - p0) and 3(p3 - p2).
  static glm::vec3 GetCubicDerivative(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3);
};

struct BezierSegment3DUtils {
  // Deeper halvings than this stop the subdivision too: a piece then spans 2^-16 of the
  // parameter, far finer than minDist on any scene's curve, and a degenerate segment (huge
  // coordinates, a cusp) cannot recurse without end.
  static constexpr int kMaxDepth = 16;

  static glm::vec3 GetPoint(const BezierSegment3D& segment, float t);
  // The derivative normalised; zero where it vanishes.
  static glm::vec3 GetTangent(const BezierSegment3D& segment, float t);
  // The polyline length through resolution + 1 samples at i / resolution; 0 for resolution <= 0.
  static float ApproximateLength(const BezierSegment3D& segment, int resolution);
  // Appends the sorted parameters of an adaptive subdivision, from 0 to 1 inclusive.
  static void Subdivide(const BezierSegment3D& segment, std::vector<float>& subdivisions,
                        const BezierSegmentSubdivideSettings& setting);
};

}  // namespace kestrune
