#pragma once

#include "animation_sound/animation/sprite_animation_player.h"
#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/component_fsm.h"

namespace kestrune {

class Character;

// Sitting on the ground: sits down from standing when it stood, and sits after whatever the
// queue holds (a lying character's sit-up, for example).
class CharacterStateSitting : public engine::Component, public IState {
  KESTRUNE_COMPONENT(CharacterStateSitting, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<CharacterStateSitting>&) {}

  AnimationCallback OnFinishDelegate;  // calls OnFinish while this state lives
  engine::Handle<Character> character;
  engine::Handle<ComponentFSM> fsm;

  void Awake() override;
  void OnEnterState() override;
  void OnExitState() override {}
  // The end of the stand-up chain.
  void OnFinish();

 private:
  Character& Owner();
};

}  // namespace kestrune
