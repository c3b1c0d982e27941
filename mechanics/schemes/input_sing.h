#pragma once

#include "engine/core/files/field_set.h"
#include "input/schemes/input_scheme.h"

namespace kestrune {

class Singer;
class SingSequenceState;

// A tapped singer sings the next tone of its tune (its own sequence, else the scheme's).
class Input_Sing : public InputScheme {
  KESTRUNE_COMPONENT(Input_Sing, InputScheme)

 public:
  static void DescribeFields(engine::FieldSet<Input_Sing>&) {}
  void HandleInputEvent(const InputEventData& e) override;
};

struct InputSingUtils {
  // Advances the singer's tune (else the scheme's) and takes its tone; without either the tone stays.
  static void NextTone(Singer& singer, SingSequenceState* schemeSequence);
};

}  // namespace kestrune
