#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "geometry/math/ray.h"
#include "geometry/math/rectangle.h"

namespace kestrune {

class RectRaycast {
 public:
  // Where a ray that starts inside the rectangle leaves it, with z 0. A ray starting outside
  // (minimum-inclusive, maximum-exclusive) gives its origin with z 0; so does one that has no
  // crossing ahead of it on either axis, such as a ray on the minimum side heading out of it.
  static glm::vec3 RaycastFromInsideRect(const Rectangle& rect, const Ray& ray);
  // The same for a rectangle placed in the world by `matrix` (a RotatedRect's transform).
  static glm::vec3 RaycastFromInsideRect(const Rectangle& rect, const glm::mat4& matrix, const Ray& ray);
};

}  // namespace kestrune
