/*
 * Moves targets that have left their bounds back to random points in a rectangle around the
 * action. For each action the system gathers the targets, narrows them to the states that are out,
 * and draws a separate point for each one. Characters are shifted through their body state, other
 * objects through their transform, and both are then reported in the optional results component.
 */
#include "characters/bounds/reset_to_position_at_bounds.h"

#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/random.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/bounds_action.h"
#include "geometry/components/shapes/bounds_state.h"

namespace kestrune {

void ResetToPositionAtBounds::DescribeFields(engine::FieldSet<ResetToPositionAtBounds>& f) {
  f.Add("rectangle", &ResetToPositionAtBounds::rectangle);
}

void ResetToPositionAtBoundsSystem::OnUpdateInstance(ResetToPositionAtBounds& action) {
  BoundsActionTargetUtils::GetTargets(action, objects);
  // Reads the targets gathered by the call above, so the two calls must stay in this order.
  BoundsActionTargetUtils::GetActionObjects(action, objects, actionObjects);
  auto* results = action.GetComponent<BoundsActionResults>();
  const glm::vec3 origin = action.transform().position();
  const Rectangle& r = action.rectangle;
  for (BoundsState* out : actionObjects) {
    const float u = engine::Random::value();
    const float v = engine::Random::value();
    // With origin.x 10, r.x -2, width 4 and u 0.25, x becomes 10 - 2 + 1 = 9.
    const glm::vec2 target{origin.x + r.x + u * r.width, origin.y + r.y + v * r.height};
    engine::GameObject& object = out->gameObject();
    if (Character* character = object.GetComponent<Character>()) {
      const glm::vec3 from = object.transform().position();
      // MoveByOffset takes a displacement, so the current position is subtracted from the target.
      CharacterPhysicsRigidbodyStateUtils::MoveByOffset(character->bodyState(), character->outOfScreen.get(),
                                                        target - glm::vec2(from.x, from.y));
    } else {
      object.transform().SetPosition({target.x, target.y, 0.0f});
    }
    if (results) results->results.emplace_back(&object);
  }
}

template void engine::ComponentRegistry::Register<ResetToPositionAtBounds>();
template void SystemRegistry::Register<ResetToPositionAtBoundsSystem>(std::string_view);

}  // namespace kestrune
