#pragma once

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/component_fsm.h"

namespace kestrune {

class Character;

// Knocked over: the character falls away from what hit it, turns to face it as it lands and
// goes on lying (CharacterStateLie).
class CharacterStateFallToGround : public engine::Component, public IState {
  KESTRUNE_COMPONENT(CharacterStateFallToGround, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<CharacterStateFallToGround>&) {}

  // What knocked the character over; set by the mechanic before it requests the state.
  engine::Handle<engine::GameObject> forceSourceObject;
  engine::Handle<Character> character;
  engine::Handle<ComponentFSM> fsm;

  void Awake() override;
  void OnEnterState() override;
  void OnExitState() override { forceSourceObject = nullptr; }

 private:
  Character& Owner();
  // The end of the knock-over animation.
  void OnKnockedOver();
};

}  // namespace kestrune
