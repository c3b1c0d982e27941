#pragma once

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/component_fsm.h"

namespace kestrune {

class Character;

// Talking while standing: the standing wobble plays, and plain standing follows it.
class CharacterStateTalking : public engine::Component, public IState {
  KESTRUNE_COMPONENT(CharacterStateTalking, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<CharacterStateTalking>&) {}

  engine::Handle<Character> character;

  void Awake() override;
  void OnEnterState() override;
  void OnExitState() override;

 private:
  Character& Owner();
};

}  // namespace kestrune
