#pragma once

#include "characters/entity/character_actions.h"
#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/component_fsm.h"

namespace kestrune {

class Character;

// Punching the target of the current punch intent: the character turns to it and plays the
// wind-up and the return to standing; the punch lands at the "impact" event. Without a
// punchable target the intent is dropped and the character goes back to Idle.
class CharacterStatePunching : public engine::Component, public IState {
  KESTRUNE_COMPONENT(CharacterStatePunching, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<CharacterStatePunching>&) {}

  engine::Handle<Character> character;
  engine::Handle<ComponentFSM> fsm;

  // The current intent's punch, or an empty one (no target, no callback).
  PunchAction currentAction();

  void Awake() override;
  void OnEnterState() override;
  void OnExitState() override {}

 private:
  Character& Owner();
};

}  // namespace kestrune
