/*
 * Picks the point an opener's 1D spring pulls toward: the line's end once the body is close to it,
 * otherwise the farthest character on the line. Only the spring's target and the sticky flag are
 * written; the body is not moved here.
 */
#include "physics/springs/spring_target_to_last_character.h"

#include <algorithm>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/physics/physics_limits.h"
#include "lines/base/line_component_lookup.h"
#include "lines/base/line_lists.h"
#include "physics/bodies/physics_body_1d_group.h"

namespace kestrune {

void SpringTargetToLastCharacter::DescribeFields(engine::FieldSet<SpringTargetToLastCharacter>& f) {
  f.Add("stickyDistanceFromEnd", &SpringTargetToLastCharacter::stickyDistanceFromEnd,
        engine::PhysicsLimits::kDistance)
      .Add("minDistanceFromStart", &SpringTargetToLastCharacter::minDistanceFromStart, engine::PhysicsLimits::kCoordinate);
}

void SpringTargetToLastCharacter::Update(const engine::GameObject* line, const PhysicsBody1D& body,
                                         PhysicsSpring1D& spring, bool (*isCharacter)(const engine::GameObject&)) {
  if (!line) return;
  const float length = RequireLineComponent<LineLength>(*line, "SpringTargetToLastCharacter").length;
  const auto& group = RequireLineComponent<PhysicsBody1DGroup>(*line, "SpringTargetToLastCharacter");
  // Recomputed every frame: pushed back from the end, the opener follows the characters again.
  stickyReached = body.position > length - stickyDistanceFromEnd;
  // On a line of length 100 with the default distance of 10, position 90 is not yet sticky but
  // 90.5 is.
  if (stickyReached) {
    spring.targetPos = length;
    return;
  }
  // The minimum seeds the search: an empty group, or characters at 3 and 7, gives 10, while one at
  // 42 gives 42.
  float target = minDistanceFromStart;
  for (const auto& handle : group.objects) {
    const PhysicsBody1D* other = handle.get();
    // Empty handles are skipped, and the filter keeps other bodies in the group from drawing the
    // target forward.
    if (other && isCharacter(other->gameObject())) target = std::max(target, other->position);
  }
  spring.targetPos = target;
}

template void engine::ComponentRegistry::Register<SpringTargetToLastCharacter>();

}  // namespace kestrune
