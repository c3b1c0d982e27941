#pragma once

#include <memory>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"
#include "framework/system/reactive_system.h"
#include "input/intents/character_input_collider_settings.h"

namespace kestrune {

class CharacterInputObject;
class InputState;
class SpriteAnimationPlayer;
class TalkingObject;

// On a character: whether it has a pooled input body (CharacterInputObject) and which box that
// body carries. It holds one exactly while inputColliderEnabled is set and this component is
// active and enabled; the character's InputState is enabled exactly as long.
class CharacterInputObjectState : public AutoSystemData<CharacterInputObjectState>, public IPoolInitHandler {
  KESTRUNE_COMPONENT(CharacterInputObjectState, AutoSystemData<CharacterInputObjectState>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterInputObjectState>& f);

  // Whose world rotation the input object copies while the settings do not inherit rotation.
  engine::Handle<engine::GameObject> rotationReferenceObject;
  // Found on the own object when the component wakes.
  engine::Handle<SpriteAnimationPlayer> animationPlayer;
  engine::Handle<TalkingObject> talkingObject;
  engine::Handle<InputState> inputState;
  bool inputColliderEnabled = true;  // the character wants an input collider
  bool syncInputTransform = false;   // also move the input object's transform, not only its body
  engine::Handle<CharacterInputObject> inputObject;  // the one held, or none
  std::shared_ptr<CharacterInputColliderSettings> overrideColliderSettings;  // none: no override
  // The override, else the manager's default; none until the first pooled use (then the
  // input object keeps the box of its template, which is the default).
  std::shared_ptr<CharacterInputColliderSettings> currentColliderSettings;

  // Caches the three companions and subscribes to the sprite's moves and the talk states;
  // throws when the sprite player or the talking object is missing.
  void Awake() override;
  void OnDestroy() override;
  void InitFromPoolBeforeEnable() override;

 private:
  void OnSpriteMoved();
  int moveHandler_ = 0;
  int enterStateHandler_ = 0;
  int exitStateHandler_ = 0;
};

// ReactiveSystems 39: an enabled state takes its input object when it wants one. A failure is
// logged naming the character.
class CharacterInputObjectManagerReactiveEnableSystem : public ReactiveEnableSystem<CharacterInputObjectState> {
 public:
  void OnEnable(CharacterInputObjectState& state) override;
};

// ReactiveSystems 40: a disabled state gives its input object back. Never throws: during a
// scene's teardown the pool may be gone already, which is logged.
class CharacterInputObjectManagerReactiveDisableSystem : public ReactiveDisableSystem<CharacterInputObjectState> {
 public:
  void OnDisable(CharacterInputObjectState& state) override;
};

}  // namespace kestrune
