#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace kestrune {

// Vector and angle operations in the plane (angles in degrees, counter-clockwise from +x).
// The class name is lower case, as the rest of the game spells it.
class mathutils {
 public:
  // The vector turned 90 degrees clockwise: (v.y, -v.x).
  static glm::vec2 normal2d(glm::vec2 v);
  // (v.y, -v.x, 0).
  static glm::vec3 normal2d(glm::vec3 v);
  // Positive angles turn counter-clockwise.
  static glm::vec2 rotate(glm::vec2 v, float angleChangeDeg);
  // atan2 in degrees, in (-180, 180].
  static float vectorToAngle(glm::vec2 v);
  static glm::vec2 angleToVector(float angle);
  static glm::vec2 angleToVector(float angle, float magnitude);
  // Vectors shorter than about 0.0032 (squared length under 1e-5) become zero; longer than
  // maxLength are scaled down to it.
  static glm::vec2 ClampMagnitude(glm::vec2 v, float maxLength);
  // target - current brought into [-180, 180], the signed shorter arc.
  static float DeltaAngle(float current, float target);
};

}  // namespace kestrune
