#pragma once

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"

namespace kestrune {

class BoundsState;
class CharacterGroup;
class CharacterInputObjectState;
class CharacterMaterial;
class CharacterMovementSettingsManager;
class CharacterPhysicsRigidbodyState;
class CharacterPhysicsTargetState;
class CharacterPointingState;
class CharacterStateManager;
class CharacterTargetSettings;
class CharacterVisualTargetState;
class ComponentFSM;
class DestroyState;
class GroupItem;
class InputFeedback;
class InstantiatorReference;
class IntentReceiver;
class Radius;
class RandomValue;
class SpriteAnimationDirection;
class SpriteAnimationMovement;
class SpriteAnimationPlayer;
class SpriteAnimationRendering;
class TalkingObject;

// The root of a character: its object is the visible sprite, moved by root motion, and it
// borrows a pooled body from the scene's CharacterManager while it is enabled (only when an
// instantiator made it). The companions sit on the same object and are found once.
class Character : public AutoSystemData<Character>, public IPoolInitHandler, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(Character, AutoSystemData<Character>)

 public:
  static void DescribeFields(engine::FieldSet<Character>& f);

  bool debug = false;
  engine::Handle<ComponentFSM> animationFsm;
  engine::Handle<CharacterStateManager> stateManager;
  engine::Handle<BoundsState> outOfScreen;
  engine::Handle<CharacterMaterial> material;
  engine::Handle<Radius> radiusComponent;
  engine::Handle<IntentReceiver> intentReceiver;
  engine::Handle<TalkingObject> talkingObject;
  engine::Handle<SpriteAnimationRendering> animationPlayerRendering;
  engine::Handle<SpriteAnimationMovement> animationPlayerMovement;
  engine::Handle<SpriteAnimationDirection> animationPlayerDirectionComponent;
  engine::Handle<SpriteAnimationPlayer> animationPlayer;
  engine::Handle<GroupItem> groupItem;
  engine::Handle<RandomValue> randomValue;
  engine::Handle<InstantiatorReference> instantiatorReference;
  engine::Handle<DestroyState> destroyState;
  engine::Handle<CharacterMovementSettingsManager> movementSettingsManager;
  engine::Handle<CharacterPhysicsTargetState> currentTargetState;
  engine::Handle<CharacterVisualTargetState> currentVisualTargetState;
  engine::Handle<CharacterTargetSettings> currentTargetSettings;
  engine::Handle<CharacterPhysicsRigidbodyState> physicsRigidbodyState;
  engine::Handle<CharacterPointingState> pointingState;
  engine::Handle<InputFeedback> inputFeedback;
  engine::Handle<CharacterInputObjectState> inputObjectState;  // its input collider, when it has one

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void InitFromPoolBeforeEnable() override;
  void ResetForPooling() override;

  SpriteAnimationDirection* animationPlayerDirection() const;
  // The group on groupItem's object, or null.
  CharacterGroup* group() const;
  // The body's while the character has one, else the stored state's.
  glm::vec2 physicsVelocity() const;
  glm::vec2 physicsPosition() const;
  // The transform's x and y; setting places it at (x, y, 0).
  glm::vec2 visiblePosition() const;
  void SetVisiblePosition(glm::vec2 p);
  bool HasBody() const;
  // Whether an instantiator made this character (only those borrow bodies).
  bool MadeByInstantiator() const;

  // The companions that every character needs; each throws naming the missing one.
  CharacterPhysicsRigidbodyState& bodyState() const;
  CharacterMovementSettingsManager& settingsManager() const;
  CharacterPhysicsTargetState& targetState() const;
  CharacterVisualTargetState& visualTargetState() const;
  CharacterTargetSettings& targetSettings() const;
  IntentReceiver& intents() const;

 private:
  // Finds the companions once; pool initialisation can run before the object first wakes.
  void CacheCompanions();
  bool cached_ = false;
};

}  // namespace kestrune
