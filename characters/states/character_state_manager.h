#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"
#include "framework/system/update_system.h"
#include "input/intents/intent_receiver.h"

namespace kestrune {

class Character;
class CharacterMovementSettings;
class CharacterStateWalkRun;
class ComponentFSM;

// Reacts to a character's intent changes and animation events and holds its idle state; the
// systems below make the other decisions of the character's state machine.
class CharacterStateManager : public AutoSystemData<CharacterStateManager>, public IPoolInitHandler {
  KESTRUNE_COMPONENT(CharacterStateManager, AutoSystemData<CharacterStateManager>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterStateManager>& f);

  engine::Handle<Character> character;
  bool fallInHoleEnabled = false;  // the hole mechanics may take the character
  bool isIdle = false;             // idle with an empty animation queue
  float idleTime = 0;              // s of tick time that isIdle has held

  void Awake() override;
  void OnDestroy() override;
  void InitFromPoolBeforeEnable() override;

  void Character_OnCurrentIntentChanged_Handler(const IntentPtr& intent);
  void AnimationController_OnAnimationEvent_Handler(int globalEventId);

  static int runStepEvent();
  static int walkStepEvent();
  static int smallStepEvent();
  static int impactEventId();
  static int layerChangeEventId();

 private:
  void Subscribe();
  IntentChangedHandler intentHandler_;
  int eventSubscription_ = -1;
};

// On frame ticks: starts activities from Idle and keeps walking settings up to date.
struct CharacterSystem_State_FrameTick : UpdateSystem {
  void OnUpdate() override;

 private:
  static void IdleTick(Character& c, ComponentFSM& fsm, const CharacterMovementSettings& settings,
                       CharacterStateManager& manager);
};
// Every frame: reacts to the animation that finished at this tick (the walking step cycle).
struct CharacterSystem_FinishAnimations_FrameTick : SimpleSystem<CharacterStateManager> {
  void OnUpdateInstance(CharacterStateManager& manager) override;

 private:
  static void StepCycle(Character& c, ComponentFSM& fsm, CharacterStateWalkRun& walk);
};
// Every frame: the polled transitions.
struct CharacterSystem_UpdateState : SimpleSystem<CharacterStateManager> {
  void OnUpdateInstance(CharacterStateManager& manager) override;
};

}  // namespace kestrune
