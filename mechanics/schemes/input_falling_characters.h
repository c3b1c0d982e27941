#pragma once

#include "engine/core/files/field_set.h"
#include "input/schemes/input_scheme.h"
#include "mechanics/interactions/hole_fall/character_falling_in_hole_input.h"

namespace kestrune {

// Swipes on characters falling down a hole: every pressed pointer pushes the falling characters
// in its touch circle along its velocity, and a swipe up or down (or the preferred direction for
// a slow one) holds them or lets them drop, at most once per character every 0.3 s.
class Input_FallingCharacters : public InputScheme {
  KESTRUNE_COMPONENT(Input_FallingCharacters, InputScheme)

 public:
  static constexpr float kChangeLock = 0.3f;  // seconds of game time between changes of one character

  static void DescribeFields(engine::FieldSet<Input_FallingCharacters>& f);
  float swipeVelocity = 30;  // world units per second of vertical pointer speed that count as a swipe
  CharacterFallingInHoleInputDir preferredInput = CharacterFallingInHoleInputDir::Up;
  float force = 100;      // push per unit of (clamped) pointer velocity, per second
  int clickedCharacters = 0;  // changes of direction so far; copied into a sibling IntValue

  // The base event walk, then the pressed pointers of the input manager over their touched
  // falling characters.
  void OnUpdate() override;
};

}  // namespace kestrune
