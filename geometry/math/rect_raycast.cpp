#include "geometry/math/rect_raycast.h"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>
#include <limits>

namespace kestrune {
namespace {

// Below this a direction component counts as not moving on its axis: a direction made from an
// angle such as 90 degrees keeps a rounding rest of about 4e-8 there, which would otherwise put
// the exit a hundred million units away along that side.
constexpr float kStill = 1e-6f;

// Distance along one axis to the side the ray heads for; infinite when it does not move on
// that axis or the side is not ahead (a ray on that very side has distance 0: no crossing).
float DistanceToSide(float side, float origin, float direction) {
  if (std::abs(direction) >= kStill) {
    float t = (side - origin) / direction;
    if (t > 0.0f) return t;
  }
  return std::numeric_limits<float>::infinity();
}

}  // namespace

glm::vec3 RectRaycast::RaycastFromInsideRect(const Rectangle& rect, const Ray& ray) {
  glm::vec3 o = ray.origin(), d = ray.direction();
  float xSide = d.x > 0.0f ? rect.xMax() : rect.xMin();
  float ySide = d.y > 0.0f ? rect.yMax() : rect.yMin();
  if (!rect.Contains(glm::vec2(o.x, o.y))) return {o.x, o.y, 0.0f};
  float t = std::min(DistanceToSide(xSide, o.x, d.x), DistanceToSide(ySide, o.y, d.y));
  // No crossing ahead on either axis: infinity times a zero component would be NaN.
  if (std::isinf(t)) return {o.x, o.y, 0.0f};
  glm::vec3 exit = o + d * t;
  return {exit.x, exit.y, 0.0f};
}

glm::vec3 RectRaycast::RaycastFromInsideRect(const Rectangle& rect, const glm::mat4& matrix, const Ray& ray) {
  glm::mat4 inverse = glm::inverse(matrix);
  glm::vec4 origin = inverse * glm::vec4(ray.origin(), 1.0f);
  glm::vec4 direction = inverse * glm::vec4(ray.direction(), 0.0f);
  glm::vec3 local = RaycastFromInsideRect(rect, Ray(glm::vec3(origin), glm::vec3(direction)));
  return glm::vec3(matrix * glm::vec4(local, 1.0f));
}

}  // namespace kestrune
