#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"
#include "framework/system/update_system.h"

namespace kestrune {

class FallingAnimations;
class PhysicsBody1D;
class SpriteAnimationPlayer;

// The falling sub-object of a character arriving from the sky: the falling body drops the
// falling character toward the landing point while the shadow there grows, then the landing
// chain plays on the sub-object's own player. The character takes over at Finished.
class FallingCharacter : public AutoSystemData<FallingCharacter>, public IPoolInitHandler {
  KESTRUNE_COMPONENT(FallingCharacter, AutoSystemData<FallingCharacter>)

 public:
  enum class State { NotInitialized = 0, Falling = 1, Touched = 2, Finished = 3 };

  static void DescribeFields(engine::FieldSet<FallingCharacter>& f);

  State currentState = State::NotInitialized;
  State nextState = State::NotInitialized;
  // The child carrying the falling body (a PhysicsBody1D whose position is the remaining fall
  // distance) and the player of the falling character.
  engine::Handle<engine::GameObject> fallingObject;
  int animationId = -1;  // the chosen variant of FallingAnimations

  // The falling body's authored start, recorded on the first wake so that a pooled sub-object
  // falls again from the same height.
  float startPosition = 0, startVelocity = 0;

  void Awake() override;
  void InitFromPoolBeforeEnable() override;

  // The shadow's frame follows the remaining distance from this height down (units).
  static constexpr float kShadowHeight = 20.0f;
  // At or below this distance the body has touched the ground.
  static constexpr float kTouchDistance = 0.01f;

 private:
  void RecordStart();
  bool recordedStart_ = false;
};

// Kept on the sub-object with its authored values; nothing reads it.
class FallingBody : public AutoSystemData<FallingBody> {
  KESTRUNE_COMPONENT(FallingBody, AutoSystemData<FallingBody>)

 public:
  static void DescribeFields(engine::FieldSet<FallingBody>& f);
  float position = 0, velocity = 0;
};

// Every frame: the fall, the touch-down and the landing chain of each sub-object.
struct FallCharacterStateSystem_Update : SimpleSystem<FallingCharacter> {
  void OnUpdateInstance(FallingCharacter& falling) override;

 private:
  static void Step(FallingCharacter& falling, const FallingAnimations& animations, SpriteAnimationPlayer& own,
                   PhysicsBody1D& body);
  static void Enter(FallingCharacter& falling, const FallingAnimations& animations, SpriteAnimationPlayer& own);
};

struct FallingCharacterUtils {
  // The falling body of a sub-object, or an error naming the sub-object.
  static PhysicsBody1D& Body(const FallingCharacter& falling);
};

}  // namespace kestrune
