#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/platform/layer_manager.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class BoundsState;
class CharacterPhysicsObject;
class Radius;

// The simulated state of a character's body and the pooled engine body it borrows while it is
// enabled. While it has a body the body is the truth for position and velocity and these are
// copies refreshed at the start of each physics step; without one they are the truth and are
// handed to the next body borrowed. Forces are accelerations (unit mass).
class CharacterPhysicsRigidbodyState : public AutoSystemData<CharacterPhysicsRigidbodyState> {
  KESTRUNE_COMPONENT(CharacterPhysicsRigidbodyState, AutoSystemData<CharacterPhysicsRigidbodyState>)

 public:
  static constexpr float defaultDrag = 1.0f;
  static constexpr float defaultMaxFrictionForce = 15.0f;
  static constexpr float defaultRadius = 0.8f;

  static void DescribeFields(engine::FieldSet<CharacterPhysicsRigidbodyState>& f);

  bool isControlledKinematic = false;  // by outside control (mechanics, spawn settings)
  bool isStateKinematic = false;       // by the character's current state
  bool wasForceAdded = false;
  glm::vec2 forceThisFrame{0.0f};  // sum of accelerations since the last integration
  float maxSpeed = 0;              // world units per second
  glm::vec2 lastVelocity{0.0f};
  glm::vec2 currentVelocity{0.0f};
  glm::vec2 currentPosition{0.0f};
  float drag = defaultDrag;  // exponential decay per second
  bool isSleeping = true;
  float maxFrictionForce = defaultMaxFrictionForce;
  float randomRadiusMultiplier = 0;  // added to Radius.value for the collision circle
  int enginePhysicsLayer = 0;        // the no-collision layer while collision is off
  int enginePhysicsLayerExcludeNocollision = 0;
  CharacterPhysicsLayer characterPhysicsLayer = CharacterPhysicsLayer::Layer1;
  bool collisionEnabled = true;
  engine::Handle<CharacterPhysicsObject> physicsObject;  // the borrowed body, or none

  // Pool defaults; keeps randomRadiusMultiplier, physicsObject and the two engine layers.
  void ResetToDefaults();
  std::string ToString() const;
};

// The only way other parts move characters: none touches the engine body directly. Syncs do
// nothing while there is no body.
struct CharacterPhysicsRigidbodyStateUtils {
  using State = CharacterPhysicsRigidbodyState;

  // Borrows a body from the scene's CharacterManager at currentPosition; throws when one is held.
  static void GetPhysicsObject(State& state);
  // Copies the body's motion into the state and gives it back; a warning without a body.
  static void ReleasePhysicsObject(State& state);

  static void SyncEngineLayer(State& state);
  static void UpdatePhysicsLayer(State& state);
  static void SetPhysicsLayer(State& state, CharacterPhysicsLayer layer);
  static void SetIsPhysicsColliderEnabled(State& state, bool enabled);
  static void SyncFriction(State& state);
  static void SetMaxFrictionForce(State& state, float value);
  static void SetDrag(State& state, float value) { state.drag = value; }
  static void SetCurrentMaxSpeed(State& state, float value) { state.maxSpeed = value; }
  static void SyncKinematic(State& state);
  static void SetIsStateKinematic(State& state, bool value);
  static void SetIsControlledKinematic(State& state, bool value);
  static void SyncColliderRadius(State& state, const Radius& radius);
  static void SetRadius(State& state, Radius& radius, float value);
  static void SetRadiusRandomization(State& state, const Radius& radius, float offset);

  // Ignored while either kinematic flag is set.
  static void AddForce(State& state, glm::vec2 force);
  static void SetPhysicsVelocity(State& state, glm::vec2 v);
  static void SetPhysicsPosition(State& state, glm::vec2 p);
  static void ResetPhysicsPosition(State& state, glm::vec2 p);
  static void ResetPhysicsVelocity(State& state, glm::vec2 v);
  // Teleports body and sprite, with zero velocity; the bounds state (when given) raises no edge.
  static void ResetPosition(State& state, BoundsState* boundsState, glm::vec2 p);
  // Shifts body and sprite by offset, keeping the velocity.
  static void MoveByOffset(State& state, BoundsState* boundsState, glm::vec2 offset);
  static void SyncFromRigidbodyToState(State& state);
  static void SyncVelocityFromStateToRigidbody(State& state);
};

namespace CharacterMathUtils {
// 100 × the float epsilon, squared in single precision: 0, so only the zero vector is exempt.
inline constexpr float epsilon = 100.0f * 1.401298464e-45f;
inline constexpr float epsilonSqr = epsilon * epsilon;
// v, or v scaled to maxLength when it is longer.
glm::vec2 ClampMagnitude(glm::vec2 v, float maxLength);
}  // namespace CharacterMathUtils

// Position 128 of the physics step: the state takes the body's motion as the engine left it.
struct CharacterPhysicsObjectSyncFromRigidbodySystem : UpdateSystem {
  void OnUpdate() override;
};
// Position 130: the game's own integration of every body state (forces, drag, speed limit).
struct CharacterPhysicsRigidbodyStateSystem : SimpleSystem<CharacterPhysicsRigidbodyState> {
  void OnUpdateInstance(CharacterPhysicsRigidbodyState& state) override;
};
// Position 131: the integrated velocity goes to the body (a sleeping body without force sleeps on).
struct CharacterPhysicsObjectSyncToRigidbodySystem : UpdateSystem {
  void OnUpdate() override;
};

}  // namespace kestrune
