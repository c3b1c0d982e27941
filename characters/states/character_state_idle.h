#pragma once

#include "engine/core/component.h"
#include "engine/core/field_set.h"
#include "engine/core/handle.h"
#include "framework/system/component_fsm.h"

namespace kestrune {

class Character;

// Standing still: the body is dynamic and may be pushed; a stand animation plays unless the
// queue already ends in one.
class CharacterStateIdle : public engine::Component, public IState {
  KESTRUNE_COMPONENT(CharacterStateIdle, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<CharacterStateIdle>&) {}

  engine::Handle<Character> character;

  void Awake() override;
  void OnEnterState() override;
  void OnExitState() override;

 private:
  Character& Owner();
};

}  // namespace kestrune
