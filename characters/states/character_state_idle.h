#pragma once

#include <cstddef>

#include "animation_sound/animation/sprite_animation_player.h"
#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/component_fsm.h"

namespace kestrune {

class Character;
struct CharacterResources;

// Standing still: the body is dynamic and may be pushed; a stand animation plays unless the
// queue already ends in one. Once the stand has played with nothing queued the character
// breathes in its standing loop (the first `standBoilAnims` member) rather than freezing.
class CharacterStateIdle : public engine::Component, public IState {
  KESTRUNE_COMPONENT(CharacterStateIdle, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<CharacterStateIdle>&) {}

  engine::Handle<Character> character;

  void Awake() override;
  void OnEnterState() override;
  void OnExitState() override;

  // Called when an animation of the idle character has finished with nothing queued: after a
  // stand it starts the standing loop, and the loop is played on. Its first start in a stay is
  // at a frame that differs between characters, so that a row does not breathe in step. True
  // while the player is to go on playing; false freezes it as before.
  bool KeepBreathing();

  bool loopSpread = false;  // the loop was started at this character's own frame in this stay

 private:
  static bool IsStandingLoop(const SpriteAnimationRef& animation, const CharacterResources& resources);
  static int StartFrame(const Character& character, std::size_t frames);

  Character& Owner();
};

}  // namespace kestrune
