/*
 * Turns the target a character is given into a force on its body. UpdatePhysicsTargetState copies
 * the current target settings into CharacterPhysicsTargetState, working out where to stop and
 * whether the body is there already. The force system reads that state and adds to the rigidbody
 * state's forceThisFrame. BlockCurrentTarget pins a character where it stands, and the pin
 * outlasts updates until the target moves far enough or the mode is no longer Position.
 */
#include "characters/movement/character_physics_target_state.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/entity/vector_text.h"
#include "characters/movement/character_movement_settings_manager.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/enum_names.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/radius.h"
#include "input/intents/character_intent_utils.h"

namespace kestrune {

// The block has to be cleared too, or a reused character could be held at an old position. The
// reach states are provisional: the next UpdatePhysicsTargetState replaces them, with NoTarget in
// mode None.
void CharacterPhysicsTargetState::ResetToDefaults() {
  targetMode = CharacterMovementTargetMode::None;
  positionReachState = velocityReachState = TargetReachState::TryingToReach;
  targetPosition = targetVelocity = glm::vec2(0.0f);
  hasBlockedTarget = false;
  blockedTargetPosition = holdPosition = glm::vec2(0.0f);
}

// The block fields are not printed; a blocked character shows its hold position as targetPosition.
std::string CharacterPhysicsTargetState::ToString() const {
  return fmt::format("{0}: {1}\n", "targetMode", engine::EnumName(targetMode)) +
         fmt::format("{0}: {1}\n", "positionReachState", engine::EnumName(positionReachState)) +
         fmt::format("{0}: {1}\n", "velocityReachState", engine::EnumName(velocityReachState)) +
         fmt::format("{0}: {1}\n", "targetPosition", VectorText(targetPosition)) +
         fmt::format("{0}: {1}\n", "targetVelocity", VectorText(targetVelocity));
}

void CharacterPhysicsTargetForceFromTargetState::Awake() {
  const engine::GameObject& o = gameObject();
  targetState = o.GetComponent<CharacterPhysicsTargetState>();
  physicsRigidbodyState = o.GetComponent<CharacterPhysicsRigidbodyState>();
  movementSettings = o.GetComponent<CharacterMovementSettingsManager>();
}

void CharacterPhysicsTargetStateUtils::UpdatePhysicsTargetState(Character& character) {
  using Mode = CharacterMovementTargetMode;
  const CharacterTargetSettings::TargetSettings& settings = character.targetSettings().currentSettings;
  CharacterPhysicsTargetState& t = character.targetState();
  const glm::vec2 bodyPosition = character.physicsPosition();
  switch (settings.targetMode) {
    case Mode::Position: {
      t.targetMode = Mode::Position;
      const engine::GameObject* targetObject = settings.targetObject.get();
      // With a target object, targetPosition is an offset from it, otherwise a world point: (1, 0)
      // with the object at (5, 2) gives the goal (6, 2).
      glm::vec2 goal = settings.targetPosition;
      if (targetObject) goal += glm::vec2(targetObject->transform().position());
      const Radius* radius = character.radiusComponent.get();
      const float reachDistance = CharacterIntentUtils::GetReachDistance(
          radius ? std::optional<float>(radius->value) : std::nullopt, targetObject,
          settings.reachSettings.reachRadiusOffset, settings.reachSettings.reachDistance);
      t.targetPosition = CharacterIntentUtils::GetPos(bodyPosition, goal, reachDistance,
                                                      settings.reachSettings.reachDirection);
      t.targetVelocity = glm::vec2(0.0f);
      // Throws when the character has no current movement settings, and needs their steps to be
      // non-null.
      const float minMove = StepSequenceCollectionUtils::GetMinMoveDist(*character.settingsManager().settings().steps);
      // Compares the fresh target with the one that was blocked. With minMove 0.3 a shift of 0.2
      // keeps the block and one of 0.4 lifts it. blockedTargetPosition stays as it was, so a slow
      // drift adds up and frees the character in the end.
      if (t.hasBlockedTarget && glm::length(t.targetPosition - t.blockedTargetPosition) > minMove)
        t.hasBlockedTarget = false;
      // Replaces the fresh target only now, since the comparison above had to see it.
      if (t.hasBlockedTarget) t.targetPosition = t.holdPosition;
      const glm::vec2 d = t.targetPosition - bodyPosition;
      // Compares squares to avoid a root. With minMove 0.3 the limit is 0.4: a body 0.35 away has
      // reached the target, one 0.45 away has not. A blocked character still near its hold
      // position therefore counts as Reached.
      t.positionReachState = glm::dot(d, d) < (minMove + 0.1f) * (minMove + 0.1f) ? TargetReachState::Reached
                                                                                   : TargetReachState::TryingToReach;
      t.velocityReachState = TargetReachState::NoTarget;
      break;
    }
    case Mode::Velocity:
      t.hasBlockedTarget = false;
      t.targetMode = Mode::Velocity;
      // Kept at the body, so a reader of targetPosition sees no distance left to go.
      t.targetPosition = bodyPosition;
      t.targetVelocity = settings.targetVelocity;
      t.positionReachState = TargetReachState::NoTarget;
      // This function does not report a velocity as Reached, even when the body already moves at
      // it.
      t.velocityReachState = TargetReachState::TryingToReach;
      break;
    case Mode::None:
      t.hasBlockedTarget = false;
      t.targetMode = Mode::None;
      // The zero is no destination: Push returns on mode None before it reads either value.
      t.targetPosition = t.targetVelocity = glm::vec2(0.0f);
      t.positionReachState = t.velocityReachState = TargetReachState::NoTarget;
      break;
  }
}

void CharacterPhysicsTargetStateUtils::BlockCurrentTarget(Character& character) {
  CharacterPhysicsTargetState& t = character.targetState();
  // A second call must not get through: targetPosition is the hold position by then and would be
  // stored as the blocked target, losing the real one.
  if (t.targetMode != CharacterMovementTargetMode::Position || t.hasBlockedTarget) return;
  t.hasBlockedTarget = true;
  // Saved before the next line overwrites it; later updates measure the target's movement from
  // here.
  t.blockedTargetPosition = t.targetPosition;
  // positionReachState is left alone and follows at the next UpdatePhysicsTargetState.
  t.targetPosition = t.holdPosition = character.physicsPosition();
}

// Handles the objects in bulk, while OnUpdateInstance does the same for one; both go through Push,
// so a change to the force belongs there.
void CharacterPhysicsTargetForceSystem::OnUpdate() {
  ForEach<CharacterPhysicsTargetForceFromTargetState, CharacterPhysicsRigidbodyState, CharacterPhysicsTargetState>(
      [](CharacterPhysicsTargetForceFromTargetState&, CharacterPhysicsRigidbodyState& state,
         CharacterPhysicsTargetState& target) { Push(state, target); });
}

void CharacterPhysicsTargetForceSystem::OnUpdateInstance(CharacterPhysicsTargetForceFromTargetState& force) {
  CharacterPhysicsRigidbodyState* state = force.GetComponent<CharacterPhysicsRigidbodyState>();
  const CharacterPhysicsTargetState* target = force.GetComponent<CharacterPhysicsTargetState>();
  // An object that lacks either component gets no push, and that is not an error.
  if (state && target) Push(*state, *target);
}

void CharacterPhysicsTargetForceSystem::Push(CharacterPhysicsRigidbodyState& state, const CharacterPhysicsTargetState& target) {
  // Controlled-kinematic bodies are still pushed: their integration zeroes only what gets no force.
  if (state.isStateKinematic || target.targetMode == CharacterMovementTargetMode::None) return;
  glm::vec2 f(0.0f);
  if (target.targetMode == CharacterMovementTargetMode::Velocity) {
    const float dt = PhysicsTime::dt;
    if (dt <= 0) return;  // a zero step integrates nothing
    // For a velocity of 1, a target of 3, a time of 4 and a dt of 0.02 this gives 2 / 4 / 0.02 =
    // 25. Times dt that is 0.5, a quarter of the gap, so the share closed in a step does not
    // depend on the step's length.
    f = (target.targetVelocity - state.currentVelocity) / timeToReachTargetVelocity / dt;
  } else {
    // For a blocked character targetPosition is the hold position, so the spring draws it back
    // there when it is pushed away.
    f = SpringUtils::GetAcceleration2(springSettings, {state.currentPosition, state.currentVelocity},
                                      target.targetPosition, 1.0f);
  }
  // Set even when f is zero: a body already at its target velocity still counts as driven, and a
  // controlled-kinematic one would otherwise be zeroed.
  state.wasForceAdded = true;
  // Added rather than assigned, so forces already gathered this frame are kept.
  state.forceThisFrame += f;
}

template void engine::ComponentRegistry::Register<CharacterPhysicsTargetState>();
template void engine::ComponentRegistry::Register<CharacterPhysicsTargetForceFromTargetState>();
template void SystemRegistry::Register<CharacterPhysicsTargetForceSystem>(std::string_view);

}  // namespace kestrune
