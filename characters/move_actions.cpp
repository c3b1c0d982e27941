/*
 * Writes move actions as text, one "name: value" pair per line, with nested obstacle settings
 * spilling onto a second line.
 */
#include "characters/move_actions.h"

namespace kestrune {

namespace {
// Rounds to two decimals: (1.006, -2) reads (1.01, -2.00).
std::string Vec(glm::vec2 v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }
}  // namespace

std::string ToString(const ObstacleCheckSettings& s) {
  return fmt::format("{0}: {1},\n", "normalizedCheckDistance", s.normalizedCheckDistance) +
         fmt::format("{0}: {1}", "obstacleCheckRadiusNormalized", s.obstacleCheckRadiusNormalized);
}

// The reachSettings line holds only the fixed word ReachSettings, so two actions that differ just
// there give the same text.
std::string ToString(const MoveTargetAction& a) {
  const engine::GameObject* target = a.targetObject.get();
  return fmt::format("{0}: {1}\n", "obstacleCheckSettings", ToString(a.obstacleCheckSettings)) +
         fmt::format("{0}: {1}\n", "targetOffset", Vec(a.targetOffset)) +
         fmt::format("{0}: {1}\n", "targetObject", target ? target->name() : "null") +
         fmt::format("{0}: {1}\n", "keepFollowing", a.keepFollowing ? "True" : "False") +
         fmt::format("{0}: {1}", "reachSettings", "ReachSettings");
}

// Velocity (1, 0), distance 0.5 and radius 0.25 give three lines, the second being
// "obstacleCheckSettings: normalizedCheckDistance: 0.5,".
std::string ToString(const MoveDirectionAction& a) {
  return fmt::format("{0}: {1}\n", "targetVelocity", Vec(a.targetVelocity)) +
         fmt::format("{0}: {1}", "obstacleCheckSettings", ToString(a.obstacleCheckSettings));
}

}  // namespace kestrune
