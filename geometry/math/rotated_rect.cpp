#include "geometry/math/rotated_rect.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace kestrune {

glm::mat4 RotatedRect::transform() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(origin, 0.0f));
  return glm::rotate(m, glm::radians(rotation), glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::mat4 RotatedRect::transformInverse() const {
  // Composed from the inverse steps rather than a general inverse: exact for a rigid motion.
  glm::mat4 m = glm::rotate(glm::mat4(1.0f), glm::radians(-rotation), glm::vec3(0.0f, 0.0f, 1.0f));
  return glm::translate(m, glm::vec3(-origin, 0.0f));
}

glm::vec2 RotatedRect::center() const {
  glm::vec4 c = transform() * glm::vec4(rectangle.center(), 0.0f, 1.0f);
  return {c.x, c.y};
}

Rectangle RotatedRect::boundsRect() const {
  glm::vec2 size = rectangle.size();
  return Rectangle(center() - size / 2.0f, size);
}

}  // namespace kestrune
