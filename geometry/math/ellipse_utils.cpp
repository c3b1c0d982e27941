/*
 * Tests points against axis-aligned ellipses and finds where a line crosses the rim. Both work
 * with offsets from the centre divided by the squared semi-axes, which turns the ellipse into the
 * unit circle.
 */
#include "geometry/math/ellipse_utils.h"

#include <cmath>

namespace kestrune {

bool EllipseUtils::IsInside(glm::vec2 point, glm::vec2 ellipseCenter, glm::vec2 ellipseRadius) {
  // A flat ellipse would divide by zero; it encloses no area, so nothing is inside it.
  if (ellipseRadius.x == 0.0f || ellipseRadius.y == 0.0f) return false;
  glm::vec2 d = point - ellipseCenter;
  return d.x * d.x / (ellipseRadius.x * ellipseRadius.x) + d.y * d.y / (ellipseRadius.y * ellipseRadius.y) <=
         1.0f;
}

void EllipseUtils::FindEllipseSegmentIntersections(glm::vec2 ellipseCenter, glm::vec2 ellipseRadius,
                                                   glm::vec2 pt1, glm::vec2 pt2,
                                                   std::vector<glm::vec2>& results,
                                                   LineIntersectionMode intersectionMode) {
  results.clear();
  // Equal points would make a zero below and divide by it.
  if (ellipseRadius.x == 0.0f || ellipseRadius.y == 0.0f || pt1 == pt2) return;
  float rx2 = ellipseRadius.x * ellipseRadius.x;
  float ry2 = ellipseRadius.y * ellipseRadius.y;
  glm::vec2 p = pt1 - ellipseCenter;
  glm::vec2 d = pt2 - pt1;
  // pt1 + d t on the rim: a t^2 + b t + c = 0.
  float a = d.x * d.x / rx2 + d.y * d.y / ry2;
  float b = 2.0f * (p.x * d.x / rx2 + p.y * d.y / ry2);
  float c = p.x * p.x / rx2 + p.y * p.y / ry2 - 1.0f;
  // The discriminant counts crossings. Radii (2, 1) at the origin with pt1 (-4, 0) and pt2 (4, 0)
  // give a = 16, b = -16, c = 3 and disc = 64, so t is 0.75, then 0.25, at x = 2 and x = -2.
  float disc = b * b - 4.0f * a * c;
  float solutions[2];
  int count = 0;
  if (disc == 0.0f) {
    solutions[count++] = -b / (2.0f * a);
  } else if (disc > 0.0f) {
    float root = std::sqrt(disc);
    // Since a is positive, the larger t comes first, which gives the documented order.
    solutions[count++] = (-b + root) / (2.0f * a);
    solutions[count++] = (-b - root) / (2.0f * a);
  }
  for (int i = 0; i < count; ++i) {
    float t = solutions[i];
    // Both segment ends count, so an endpoint lying on the rim is reported.
    if (intersectionMode == LineIntersectionMode::Infinite || (t >= 0.0f && t <= 1.0f))
      results.push_back(pt1 + d * t);
  }
}

}  // namespace kestrune
