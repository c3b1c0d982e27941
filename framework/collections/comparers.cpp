/*
 * Orders points by projection on a direction or by distance to a reference point. Component
 * overloads pass on to object overloads, which reduce to world x and y, so the rule itself lives
 * in the vec2 versions.
 */
#include "framework/collections/comparers.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/objects/game_object.h"

namespace kestrune {

namespace {
glm::vec2 WorldXY(const engine::GameObject& object) {
  const glm::vec3 p = object.transform().position();
  return {p.x, p.y};
}
float SquaredDistance(const glm::vec2& a, const glm::vec2& b) {
  const glm::vec2 d = a - b;
  return glm::dot(d, d);
}
}  // namespace

int Comparer::CompareFloats(float a, float b) {
  // NaN is neither less nor greater than anything, so plain comparisons would call it equal to
  // every number and break the consistent order std::sort requires.
  const bool nanA = std::isnan(a), nanB = std::isnan(b);
  if (nanA || nanB) return nanA == nanB ? 0 : (nanA ? -1 : 1);
  return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareAlongDirection::Compare(const glm::vec2& a, const glm::vec2& b) const {
  const int result = Comparer::CompareFloats(glm::dot(a, direction), glm::dot(b, direction));
  // Negating keeps ties at 0 but moves NaN from first to last.
  return invert ? -result : result;
}
int CompareAlongDirection::Compare(const engine::Component& a, const engine::Component& b) const {
  return Compare(a.gameObject(), b.gameObject());
}
int CompareAlongDirection::Compare(const engine::GameObject& a, const engine::GameObject& b) const {
  return Compare(WorldXY(a), WorldXY(b));
}

int CompareDistanceToReferencePoint::Compare(const glm::vec2& a, const glm::vec2& b) const {
  // Squared distances rank like true ones, without the square root: offsets (3, 4) and (0, 6)
  // compare as 25 and 36.
  const int result =
      Comparer::CompareFloats(SquaredDistance(a, referencePoint), SquaredDistance(b, referencePoint));
  return invert ? -result : result;
}
int CompareDistanceToReferencePoint::Compare(const engine::Component& a, const engine::Component& b) const {
  return Compare(a.gameObject(), b.gameObject());
}
int CompareDistanceToReferencePoint::Compare(const engine::GameObject& a, const engine::GameObject& b) const {
  return Compare(WorldXY(a), WorldXY(b));
}

}  // namespace kestrune
