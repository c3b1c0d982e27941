#pragma once

#include <memory>

#include "animation_sound/animation/sprite_animation_player.h"
#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/component_fsm.h"
#include "input/intents/character_input_collider_settings.h"

namespace kestrune {

class Character;

// Lying on the ground: lies down the way the previous state leaves it, then holds the last
// lying frame until an intent raises it (CharacterStateLieUtils::CheckLieIntent).
class CharacterStateLie : public engine::Component, public IState {
  KESTRUNE_COMPONENT(CharacterStateLie, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<CharacterStateLie>&) {}

  // The input box of a lying character: centred on it and turning with the sprite.
  static const std::shared_ptr<CharacterInputColliderSettings> staticInputColliderSettings;

  AnimationCallback OnLieDelegate;     // calls OnLie while this state lives
  AnimationCallback OnFinishDelegate;  // calls OnFinish while this state lives
  bool isFinishing = false;            // the get-up chain is queued
  float minLieTime = 0;                // s the character stays down before a waiting intent raises it
  engine::Handle<Character> character;
  engine::Handle<ComponentFSM> fsm;

  void Awake() override;
  void OnEnterState() override;
  void OnExitState() override;
  // The end of the lie animation: freezes on its last frame unless getting up.
  void OnLie();
  // The end of the get-up chain.
  void OnFinish();

 private:
  friend struct CharacterStateLieUtils;
  Character& Owner();
};

struct CharacterStateLieUtils {
  // Gets a lying character up for its current intent: a sit intent sits it up and hands over to
  // Sitting, any other intent but lying stands it up and ends in Idle. Nothing while it already
  // gets up or without an intent. Throws when the character's current state is not Lie.
  static void CheckLieIntent(Character& character);
};

}  // namespace kestrune
