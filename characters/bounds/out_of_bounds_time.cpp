/*
 * Measures how long objects have been continuously out of bounds and destroys the children of a
 * group that stay out too long. One system advances or resets the timer next to each bounds state;
 * the other compares the timers of a group's children with its limit. If the acting object also
 * has a GameSceneReference, the direction from the destroyed child back towards the origin is
 * saved on the scene object.
 */
#include "characters/bounds/out_of_bounds_time.h"

#include <glm/geometric.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "framework/instantiation/destroy_state.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/bounds_action.h"
#include "geometry/components/require.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"

namespace kestrune {

void OutOfBoundsTime::DescribeFields(engine::FieldSet<OutOfBoundsTime>& f) {
  f.Add("outOfBoundsTime", &OutOfBoundsTime::outOfBoundsTime, {0, 1e9});
}
void DestroyOutOfBoundsAfterTime::DescribeFields(engine::FieldSet<DestroyOutOfBoundsAfterTime>& f) {
  f.Add("targetGroup", &DestroyOutOfBoundsAfterTime::targetGroup)
      .Add("time", &DestroyOutOfBoundsAfterTime::time, {0, 1e6});
}

namespace {

// The unit vector of v, or zero for a zero vector (never NaN).
glm::vec2 NormalizedOrZero(glm::vec2 v) {
  // A NaN length fails the comparison as well and yields the zero vector.
  const float length = glm::length(v);
  return length > 0 ? v / length : glm::vec2(0.0f);
}

}  // namespace

void OutOfBoundsTime::Sys::OnUpdate() {
  const float dt = engine::Clock::deltaTime();
  ForEach<OutOfBoundsTime, BoundsStateForAction>([dt](OutOfBoundsTime& time, BoundsStateForAction& state) {
    // A single update back in bounds resets the timer, so separate short exits do not add up.
    time.outOfBoundsTime = state.isOutOfBoundsForAction ? time.outOfBoundsTime + dt : 0.0f;
  });
}

void DestroyOutOfBoundsAfterTime::Sys::OnUpdateInstance(DestroyOutOfBoundsAfterTime& action) {
  const engine::GameObject& group = RequireObject(action.targetGroup, action.gameObject(), "targetGroup");
  const auto* sceneReference = action.gameObject().GetComponent<GameSceneReference>();
  for (engine::GameObject* child : group.children()) {
    const auto* time = child->GetComponent<OutOfBoundsTime>();
    // The limit must be exceeded, not just reached: with a limit of 1 and steps of 0.5 the timer
    // reads 0.5, 1.0, 1.5, and only the third value passes. Children without a timer are left
    // alone.
    if (!time || !(time->outOfBoundsTime > action.time)) continue;
    DestroyStateUtils::MarkForDestroy(*child);
    // The scene angle is optional, so children need a WorldRectangle only when a scene reference
    // is present.
    if (!sceneReference) continue;
    const glm::vec2 centre =
        RequireComponent<WorldRectangle>(*child, "DestroyOutOfBoundsAfterTime's scene angle").rect.center();
    // Negated before normalising: a zero centre then gives +0 components, an angle of 0, where
    // (-0, -0) would read as 180 degrees.
    const glm::vec2 direction = NormalizedOrZero(-centre);
    SceneState_AngleUtils::SaveAngle(
        RequireObject(sceneReference->sceneObject, action.gameObject(), "GameSceneReference.sceneObject"), direction);
  }
}

template void engine::ComponentRegistry::Register<OutOfBoundsTime>();
template void engine::ComponentRegistry::Register<DestroyOutOfBoundsAfterTime>();
template void SystemRegistry::Register<OutOfBoundsTime::Sys>(std::string_view);
template void SystemRegistry::Register<DestroyOutOfBoundsAfterTime::Sys>(std::string_view);

}  // namespace kestrune
