#pragma once

#include "animation_sound/sound/sound_definition.h"
#include "animation_sound/sound/sound_instance.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/core/files/resources.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

// Consumers turn the bools of the gameplay conditions into effects. Most read the BoolValue of
// their own object, or of the object a BoolValueReference on it names; the scene-finished,
// action-request and float consumers read the object in their own field. With x = the bool XOR
// invertActivation, the switching consumers act only when the target differs from x.

namespace kestrune {

// Plays sound once when the bool rises (or when its last play ended while the bool holds) and
// stops it with its fade-out when the bool falls. It keeps only its own play: once that play
// ended the pooled sound object is forgotten, so it is never stopped for another owner.
class GameplayConditionToSound : public AutoSystemData<GameplayConditionToSound> {
  KESTRUNE_COMPONENT(GameplayConditionToSound, AutoSystemData<GameplayConditionToSound>)

 public:
  static void DescribeFields(engine::FieldSet<GameplayConditionToSound>& f);
  engine::AssetRef<SoundDefinition> sound;
  HeldSoundInstance instance;  // runtime

  struct Sys : SimpleSystem<GameplayConditionToSound> {
    void OnUpdateInstance(GameplayConditionToSound& node) override;
  };
};

// The Slot on slotObject is open while the bool holds, closed otherwise, every frame.
class GameplayConditionToOpenSlot : public AutoSystemData<GameplayConditionToOpenSlot> {
  KESTRUNE_COMPONENT(GameplayConditionToOpenSlot, AutoSystemData<GameplayConditionToOpenSlot>)

 public:
  static void DescribeFields(engine::FieldSet<GameplayConditionToOpenSlot>& f);
  engine::Handle<engine::GameObject> slotObject;

  struct Sys : SimpleSystem<GameplayConditionToOpenSlot> {
    void OnUpdateInstance(GameplayConditionToOpenSlot& node) override;
  };
};

// The squeeze hole on slotObject pops its kids out by themselves while the bool holds.
class GameplayConditionToAutoFlutsch : public AutoSystemData<GameplayConditionToAutoFlutsch> {
  KESTRUNE_COMPONENT(GameplayConditionToAutoFlutsch, AutoSystemData<GameplayConditionToAutoFlutsch>)

 public:
  static void DescribeFields(engine::FieldSet<GameplayConditionToAutoFlutsch>& f);
  engine::Handle<engine::GameObject> slotObject;

  struct Sys : SimpleSystem<GameplayConditionToAutoFlutsch> {
    void OnUpdateInstance(GameplayConditionToAutoFlutsch& node) override;
  };
};

// Activates targetObject while x holds, deactivates it otherwise.
class GameplayConditionToObjectActiveState : public AutoSystemData<GameplayConditionToObjectActiveState> {
  KESTRUNE_COMPONENT(GameplayConditionToObjectActiveState, AutoSystemData<GameplayConditionToObjectActiveState>)

 public:
  static void DescribeFields(engine::FieldSet<GameplayConditionToObjectActiveState>& f);
  bool invertActivation = false;
  engine::Handle<engine::GameObject> targetObject;

  struct Sys : SimpleSystem<GameplayConditionToObjectActiveState> {
    void OnUpdateInstance(GameplayConditionToObjectActiveState& node) override;
  };
};

// Enables targetObject, a component (in scene files: the first component of the object
// referenced), while x holds, disables it otherwise.
class GameplayConditionToComponentEnabledState : public AutoSystemData<GameplayConditionToComponentEnabledState> {
  KESTRUNE_COMPONENT(GameplayConditionToComponentEnabledState, AutoSystemData<GameplayConditionToComponentEnabledState>)

 public:
  static void DescribeFields(engine::FieldSet<GameplayConditionToComponentEnabledState>& f);
  bool invertActivation = false;
  engine::Handle<engine::Component> targetObject;

  struct Sys : SimpleSystem<GameplayConditionToComponentEnabledState> {
    void OnUpdateInstance(GameplayConditionToComponentEnabledState& node) override;
  };
};

// The one-dimensional body on targetObject is fixed while x holds, every frame.
class GameplayConditionToPhysicsBody1DFixed : public AutoSystemData<GameplayConditionToPhysicsBody1DFixed> {
  KESTRUNE_COMPONENT(GameplayConditionToPhysicsBody1DFixed, AutoSystemData<GameplayConditionToPhysicsBody1DFixed>)

 public:
  static void DescribeFields(engine::FieldSet<GameplayConditionToPhysicsBody1DFixed>& f);
  bool invertActivation = false;
  engine::Handle<engine::GameObject> targetObject;

  struct Sys : SimpleSystem<GameplayConditionToPhysicsBody1DFixed> {
    void OnUpdateInstance(GameplayConditionToPhysicsBody1DFixed& node) override;
  };
};

// On a game scene object: once source's bool is true, its SceneFinishedState waits for the
// finish (never set back here), so a bool true for one frame still ends the scene. Nothing
// while source is unset.
class GameplayConditionToSceneFinished : public AutoSystemData<GameplayConditionToSceneFinished> {
  KESTRUNE_COMPONENT(GameplayConditionToSceneFinished, AutoSystemData<GameplayConditionToSceneFinished>)

 public:
  static void DescribeFields(engine::FieldSet<GameplayConditionToSceneFinished>& f);
  engine::Handle<engine::GameObject> source;

  struct Sys : SimpleSystem<GameplayConditionToSceneFinished> {
    void OnUpdateInstance(GameplayConditionToSceneFinished& node) override;
  };
};

// While sourceObject's bool is true, requests the idle action on targetActionObject, as long as
// it has finished fewer than maxFinishCount times (-1: no limit).
class GameplayConditionToActionRequest : public AutoSystemData<GameplayConditionToActionRequest> {
  KESTRUNE_COMPONENT(GameplayConditionToActionRequest, AutoSystemData<GameplayConditionToActionRequest>)

 public:
  static void DescribeFields(engine::FieldSet<GameplayConditionToActionRequest>& f);
  int maxFinishCount = -1;
  engine::Handle<engine::GameObject> sourceObject;
  engine::Handle<engine::GameObject> targetActionObject;

  struct Sys : SimpleSystem<GameplayConditionToActionRequest> {
    void OnUpdateInstance(GameplayConditionToActionRequest& node) override;
  };
};

// The FloatValue on its object := trueValue or falseValue by boolObject's bool, every frame;
// runs only where the object has a FloatValue.
class GameplayConditionToFloat : public AutoSystemData<GameplayConditionToFloat> {
  KESTRUNE_COMPONENT(GameplayConditionToFloat, AutoSystemData<GameplayConditionToFloat>)

 public:
  static void DescribeFields(engine::FieldSet<GameplayConditionToFloat>& f);
  engine::Handle<engine::GameObject> boolObject;
  float trueValue = 1;
  float falseValue = 0;

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
