/*
 * Writes the move actions as "name: value" text, one field after another on lines of their own,
 * which the fmt formatters in the header print. Obstacle settings are nested through their own
 * ToString.
 */
#include "characters/movement/move_actions.h"

#include "characters/entity/vector_text.h"

namespace kestrune {

std::string ToString(const ObstacleCheckSettings& s) {
  return fmt::format("{0}: {1},\n", "normalizedCheckDistance", s.normalizedCheckDistance) +
         fmt::format("{0}: {1}", "obstacleCheckRadiusNormalized", s.obstacleCheckRadiusNormalized);
}

std::string ToString(const MoveTargetAction& a) {
  // An unset target object is written as "null". For reachSettings the text carries just the type
  // name, so differing reach values do not show.
  const engine::GameObject* target = a.targetObject.get();
  return fmt::format("{0}: {1}\n", "obstacleCheckSettings", ToString(a.obstacleCheckSettings)) +
         fmt::format("{0}: {1}\n", "targetOffset", VectorText(a.targetOffset)) +
         fmt::format("{0}: {1}\n", "targetObject", target ? target->name() : "null") +
         fmt::format("{0}: {1}\n", "keepFollowing", a.keepFollowing ? "True" : "False") +
         fmt::format("{0}: {1}", "reachSettings", "ReachSettings");
}

std::string ToString(const MoveDirectionAction& a) {
  return fmt::format("{0}: {1}\n", "targetVelocity", VectorText(a.targetVelocity)) +
         fmt::format("{0}: {1}", "obstacleCheckSettings", ToString(a.obstacleCheckSettings));
}

}  // namespace kestrune
