/*
 * Works out where a source should go relative to a target and at what distance the target counts
 * as reached. The GetReachDistance that takes an object looks up its Radius and passes the number
 * to the other overload; GetPos is plain geometry on the distance it is given.
 */
#include "input/intents/character_intent_utils.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/objects/game_object.h"
#include "geometry/components/shapes/radius.h"

namespace kestrune::CharacterIntentUtils {

glm::vec2 GetPos(glm::vec2 sourcePos, glm::vec2 targetPos, float targetDist, TargetReachDirection targetDirection) {
  if (!std::isfinite(targetDist)) return sourcePos;
  const glm::vec2 d = sourcePos - targetPos;
  const float length = glm::length(d);
  // On the target there is no direction to follow, and the division below would be by zero.
  if (length == 0) return sourcePos;
  if (targetDirection == TargetReachDirection::Towards && length < targetDist) return sourcePos;
  if (targetDirection == TargetReachDirection::Away && length > targetDist) return sourcePos;
  // Target (0, 0), source (6, 8), targetDist 5: length is 10, so Towards gives (3, 4).
  return targetPos + d / length * targetDist;
}

float GetReachDistance(std::optional<float> fromObjectRadius, std::optional<float> targetObjectRadius,
                       float radiusOffset, float additionalReachDistance) {
  if (!targetObjectRadius) return additionalReachDistance;
  // A target of no size is reached at its point: the radii do not count then.
  const float r = *targetObjectRadius > 0.0001f ? fromObjectRadius.value_or(0.0f) + *targetObjectRadius : 0.0f;
  // Radii 0.5 and 1 with offset -2 sum to -0.5, raised to 0; the additional distance is added
  // after the clamp.
  return std::max(0.0f, r + radiusOffset) + additionalReachDistance;
}

float GetReachDistance(std::optional<float> fromObjectRadius, const engine::GameObject* targetObject,
                       float radiusOffset, float additionalReachDistance) {
  std::optional<float> targetObjectRadius;
  if (targetObject) {
    if (const Radius* radius = targetObject->GetComponent<Radius>()) targetObjectRadius = radius->value;
  }
  return GetReachDistance(fromObjectRadius, targetObjectRadius, radiusOffset, additionalReachDistance);
}

}  // namespace kestrune::CharacterIntentUtils
