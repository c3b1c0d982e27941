#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace kestrune {

// A half line: origin and a unit direction (setting the direction normalises it; a zero
// direction stays zero rather than turning into NaN).
class Ray {
 public:
  Ray() = default;
  Ray(glm::vec3 origin, glm::vec3 direction) : origin_(origin) { SetDirection(direction); }

  glm::vec3 origin() const { return origin_; }
  glm::vec3 direction() const { return direction_; }
  void SetOrigin(glm::vec3 origin) { origin_ = origin; }
  void SetDirection(glm::vec3 direction) {
    float length = glm::length(direction);
    direction_ = length > 0.0f ? direction / length : glm::vec3(0.0f);
  }
  glm::vec3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

 private:
  glm::vec3 origin_{0.0f};
  glm::vec3 direction_{0.0f, 0.0f, 1.0f};
};

}  // namespace kestrune
