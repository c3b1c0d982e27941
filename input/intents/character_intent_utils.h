#pragma once

#include <glm/vec2.hpp>
#include <optional>

namespace kestrune::engine {
class GameObject;
}

namespace kestrune {

enum class TargetReachDirection { Towards = 0, Away = 1 };

// Reach distances and reach positions shared by intent producers and the character states.
namespace CharacterIntentUtils {

// Where a source should go to be targetDist from the target: the source itself when it is on
// the target, already close enough (Towards) or already far enough (Away); else the point at
// targetDist from the target on the line toward the source. A non-finite targetDist gives the
// source: no place is asked of it.
glm::vec2 GetPos(glm::vec2 sourcePos, glm::vec2 targetPos, float targetDist, TargetReachDirection targetDirection);

// The distance at which a target counts as reached. Without a target radius only
// additionalReachDistance counts; a target radius of about 0 (a point) leaves the radii out.
float GetReachDistance(std::optional<float> fromObjectRadius, std::optional<float> targetObjectRadius,
                       float radiusOffset, float additionalReachDistance);
// The same with the target's radius read from its Radius; a missing object or one without a
// Radius has no target radius.
float GetReachDistance(std::optional<float> fromObjectRadius, const engine::GameObject* targetObject,
                       float radiusOffset, float additionalReachDistance);

}  // namespace CharacterIntentUtils

}  // namespace kestrune
