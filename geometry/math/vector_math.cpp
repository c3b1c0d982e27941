/*
 * Plane vector and angle helpers without state; angles come in and go out as degrees and become
 * radians just around the trigonometric calls.
 */
#include "geometry/math/vector_math.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace kestrune {

glm::vec2 mathutils::normal2d(glm::vec2 v) { return {v.y, -v.x}; }

glm::vec3 mathutils::normal2d(glm::vec3 v) { return {v.y, -v.x, 0.0f}; }

glm::vec2 mathutils::rotate(glm::vec2 v, float angleChangeDeg) {
  float phi = glm::radians(angleChangeDeg);
  float c = std::cos(phi), s = std::sin(phi);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float mathutils::vectorToAngle(glm::vec2 v) {
  float angle = glm::degrees(std::atan2(v.y, v.x));
  // atan2 gives -180 for a y of -0 on the negative x axis; the interval is open at -180.
  return angle == -180.0f ? 180.0f : angle;
}

glm::vec2 mathutils::angleToVector(float angle) {
  float phi = glm::radians(angle);
  return {std::cos(phi), std::sin(phi)};
}

glm::vec2 mathutils::angleToVector(float angle, float magnitude) { return angleToVector(angle) * magnitude; }

glm::vec2 mathutils::ClampMagnitude(glm::vec2 v, float maxLength) {
  float s = glm::dot(v, v);
  // Tested first so that the division by the length below never meets zero.
  if (s < 1e-5f) return {0.0f, 0.0f};
  if (s > maxLength * maxLength) return v / std::sqrt(s) * maxLength;
  return v;
}

// fmod keeps the sign of the difference and leaves it within 360 either way, so one correction is
// enough: from 350 to 10 gives -340, then 20.
float mathutils::DeltaAngle(float current, float target) {
  float r = std::fmod(target - current, 360.0f);
  if (r > 180.0f) r -= 360.0f;
  if (r < -180.0f) r += 360.0f;
  return r;
}

}  // namespace kestrune
