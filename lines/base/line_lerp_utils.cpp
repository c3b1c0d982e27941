#include "lines/base/line_lerp_utils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

namespace kestrune {

namespace {
// True when the info names no point (an empty line); throws when it names one the list lacks.
bool NoPoint(std::size_t size, const LineSegmentInfo& info) {
  if (info.id1 == -1 && info.id2 == -1) return true;
  const auto inList = [size](int id) { return id >= 0 && static_cast<std::size_t>(id) < size; };
  if (!inList(info.id1) || !inList(info.id2))
    throw std::out_of_range(fmt::format("Line lookup at {} outside a list of {} points", info.ToString(), size));
  return false;
}

float ClampedLerp(float lerp) { return std::isnan(lerp) ? 0.0f : std::clamp(lerp, 0.0f, 1.0f); }
float UnclampedLerp(float lerp) { return std::isnan(lerp) ? 0.0f : lerp; }

template <class T>
T LerpAt(std::span<const T> array, const LineSegmentInfo& info, float t) {
  const T& a = array[static_cast<std::size_t>(info.id1)];
  const T& b = array[static_cast<std::size_t>(info.id2)];
  return a + (b - a) * t;
}
}  // namespace

float LineLerpUtils::Lerp(std::span<const float> array, const LineSegmentInfo& info) {
  if (NoPoint(array.size(), info)) return 0;
  return LerpAt(array, info, ClampedLerp(info.lerp));
}

glm::vec3 LineLerpUtils::Lerp(std::span<const glm::vec3> array, const LineSegmentInfo& info) {
  if (NoPoint(array.size(), info)) return glm::vec3(0);
  return LerpAt(array, info, ClampedLerp(info.lerp));
}

glm::vec3 LineLerpUtils::LerpUnclamped(std::span<const glm::vec3> array, const LineSegmentInfo& info) {
  if (NoPoint(array.size(), info)) return glm::vec3(0);
  return LerpAt(array, info, UnclampedLerp(info.lerp));
}

glm::vec3 LineLerpUtils::Slerp(std::span<const glm::vec3> array, const LineSegmentInfo& info) {
  if (NoPoint(array.size(), info)) return glm::vec3(0);
  return Slerp(array[static_cast<std::size_t>(info.id1)], array[static_cast<std::size_t>(info.id2)], info.lerp);
}

glm::vec3 LineLerpUtils::Slerp(glm::vec3 a, glm::vec3 b, float t) {
  t = ClampedLerp(t);
  const float lengthA = glm::length(a), lengthB = glm::length(b);
  // Without a direction at one end there is no angle to turn through.
  if (lengthA == 0 || lengthB == 0) return a + (b - a) * t;
  const glm::vec3 unitA = a / lengthA, unitB = b / lengthB;
  const float cosAngle = std::clamp(glm::dot(unitA, unitB), -1.0f, 1.0f);
  const float angle = std::acos(cosAngle);
  const float length = lengthA + (lengthB - lengthA) * t;
  if (angle < 1e-5f) return glm::normalize(unitA + (unitB - unitA) * t) * length;
  // The unit vector at a right angle to a in the plane of a and b; for opposite vectors any
  // perpendicular serves, the one in the x-y plane first, since lines lie in it.
  glm::vec3 perpendicular = unitB - unitA * cosAngle;
  if (glm::dot(perpendicular, perpendicular) < 1e-12f) {
    perpendicular = glm::vec3(-unitA.y, unitA.x, 0);
    if (glm::dot(perpendicular, perpendicular) < 1e-12f) perpendicular = glm::vec3(1, 0, 0);
  }
  perpendicular = glm::normalize(perpendicular);
  const float turned = angle * t;
  return (unitA * std::cos(turned) + perpendicular * std::sin(turned)) * length;
}

}  // namespace kestrune
