#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "characters/movement/character_target_settings.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "physics/springs/spring_utils.h"

namespace kestrune {

class Character;
class CharacterMovementSettingsManager;
class CharacterPhysicsRigidbodyState;

// Where a character's body is heading: a position or a velocity, with how far it got.
class CharacterPhysicsTargetState : public engine::Component {
  KESTRUNE_COMPONENT(CharacterPhysicsTargetState, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<CharacterPhysicsTargetState>&) {}

  CharacterMovementTargetMode targetMode = CharacterMovementTargetMode::None;
  TargetReachState positionReachState = TargetReachState::TryingToReach;
  TargetReachState velocityReachState = TargetReachState::TryingToReach;
  glm::vec2 targetPosition{0.0f};
  glm::vec2 targetVelocity{0.0f};
  // A target position that a walk gave up on because the kid came no nearer (others stand in
  // the way): until the target moves, the body is held where it stood instead (holdPosition),
  // so the kid stands there and is not pushed on into the others.
  bool hasBlockedTarget = false;
  glm::vec2 blockedTargetPosition{0.0f};
  glm::vec2 holdPosition{0.0f};

  void ResetToDefaults();
  std::string ToString() const;
};

// Makes the physics step push the character's body toward its target.
class CharacterPhysicsTargetForceFromTargetState : public AutoSystemData<CharacterPhysicsTargetForceFromTargetState> {
  KESTRUNE_COMPONENT(CharacterPhysicsTargetForceFromTargetState,
                     AutoSystemData<CharacterPhysicsTargetForceFromTargetState>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterPhysicsTargetForceFromTargetState>&) {}
  void Awake() override;

  // Companions on the same object, taken when it wakes.
  engine::Handle<CharacterPhysicsTargetState> targetState;
  engine::Handle<CharacterPhysicsRigidbodyState> physicsRigidbodyState;
  engine::Handle<CharacterMovementSettingsManager> movementSettings;
};

struct CharacterPhysicsTargetStateUtils {
  // Recomputes the target state from the character's target settings and body position.
  static void UpdatePhysicsTargetState(Character& character);
  // Gives the current target position up: the body is held where it is until the target moves
  // by more than a shortest walk. Nothing unless the target is a position.
  static void BlockCurrentTarget(Character& character);
};

// Position 129 of the physics step: a spring force toward a target position, or the force that
// brings the velocity to a target velocity in one step. The walk takes each force's body state
// and target state from the per-type indexes (the object's current ones), not through handles.
struct CharacterPhysicsTargetForceSystem : UpdateSystem {
  static constexpr SpringSettings springSettings{150.0f, 1.0f};
  static constexpr float timeToReachTargetVelocity = 1.0f;  // s
  void OnUpdate() override;
  // One force, its companions found on its object; nothing when one is missing.
  void OnUpdateInstance(CharacterPhysicsTargetForceFromTargetState& force);

 private:
  static void Push(CharacterPhysicsRigidbodyState& state, const CharacterPhysicsTargetState& target);
};

}  // namespace kestrune
