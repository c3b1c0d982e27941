#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/handle.h"
#include "framework/system/component_fsm.h"
#include "framework/system/pool_handlers.h"
#include "mechanics/interactions/holes/hole.h"

namespace kestrune {

// The character falls into targetHoleObject: a fall animation toward the hole by jumpMode, then
// it is gone (removed from its group and destroyed). The hole systems set the mode and the hole
// and request the state.
class CharacterStateJumpIntoHole : public engine::Component, public IState, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(CharacterStateJumpIntoHole, engine::Component)

 public:
  static constexpr float kRunAim = 3;  // units taken off the hole's radius for a runner's aim
  static void DescribeFields(engine::FieldSet<CharacterStateJumpIntoHole>&) {}
  engine::Handle<engine::GameObject> targetHoleObject;
  JumpMode jumpMode = JumpMode::FallPassive;
  engine::Handle<Character> character;
  engine::Handle<ComponentFSM> fsm;

  void Awake() override;
  void ResetForPooling() override;
  void OnEnterState() override;
  void OnExitState() override {}
  // Ends the fall: counted as ended, the hole's sound, out of the group and destroyed.
  void OnFinishAnim();

  // The run mode's look direction: the runner keeps its heading while it aims into a hole of
  // radius r at distance d, else turns the least way to aim at its rim. No turn at d = 0.
  static float RunLookAngle(float angleToHole, float currentLook, float r, float d);

 private:
  Character& Owner();
};

}  // namespace kestrune
