#pragma once

#include "animation_sound/animation/sprite_animation_player.h"
#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"

namespace kestrune {

// Demo scenes only: walks its object round a square by the root motion of one walk animation,
// turning by 45 degrees at the end of each side and of each corner step, so that the walk
// passes through the eight view directions. It drives the sibling player and direction through
// their public operations and adds nothing to them.
class SquareWalkDemo : public engine::Component {
  KESTRUNE_COMPONENT(SquareWalkDemo, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<SquareWalkDemo>& f);

  SpriteAnimationRef walk;
  int stepsPerSide = 6;  // plays of the walk along each side; a corner is one play

  void Start() override;

 private:
  void PlayNextStep();
  int leg_ = 0;   // even: a side, odd: a corner
  int step_ = 0;  // plays finished on this leg
};

}  // namespace kestrune
