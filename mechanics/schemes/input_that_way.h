#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "input/schemes/input_scheme.h"

namespace kestrune {

class Character;

// The first tapped character points away from the world origin and says the this-way line;
// tapping another one makes it point its own way and disagree. When that line ends, the scheme's
// FinishedState is set and the scene angle is saved from the disagreeing direction. Taps wait
// while anyone of the tapped one's group talks.
class Input_ThatWay : public InputScheme {
  KESTRUNE_COMPONENT(Input_ThatWay, InputScheme)

 public:
  static void DescribeFields(engine::FieldSet<Input_ThatWay>&) {}
  bool finished = false;
  engine::Handle<Character> thisWayCharacter;

  void HandleInputEvent(const InputEventData& e) override;
};

}  // namespace kestrune
