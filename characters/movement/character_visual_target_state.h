#pragma once

#include <glm/vec2.hpp>

#include "characters/movement/character_target_settings.h"
#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"

namespace kestrune {

class Character;

// Where a character's visible sprite must walk to, and whether it is there.
class CharacterVisualTargetState : public engine::Component {
  KESTRUNE_COMPONENT(CharacterVisualTargetState, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<CharacterVisualTargetState>&) {}

  float targetDistance = 0;
  glm::vec2 vectorToTarget{0.0f};  // from the sprite to the target
  glm::vec2 currentPosition{0.0f};  // the sprite
  glm::vec2 targetPosition{0.0f};
  glm::vec2 targetVelocity{0.0f};
  TargetReachState positionReachState = TargetReachState::TryingToReach;
  TargetReachState velocityReachState = TargetReachState::TryingToReach;
  bool hasTargetPosition = false;

  void ResetToDefaults();
};

struct CharacterVisualTargetStateUtils {
  // Recomputes the visual target from the body and the physics target state (refresh that
  // first); nothing while the character has no body.
  static void UpdateVisualTargetState(Character& character);
};

struct CharacterTargetUtils {
  // Whether the character must walk: by distance when its sprite slides by step offsets, by
  // target speed when it follows the body, never without a follow mode.
  static bool RequireStep(const Character& character);
};

}  // namespace kestrune
