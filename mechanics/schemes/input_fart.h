#pragma once

#include "engine/core/files/field_set.h"
#include "input/schemes/input_scheme.h"

namespace kestrune {

// A tap on an object with a Farter asks it to fart.
class Input_Fart : public InputScheme {
  KESTRUNE_COMPONENT(Input_Fart, InputScheme)

 public:
  static void DescribeFields(engine::FieldSet<Input_Fart>&) {}
  void HandleInputEvent(const InputEventData& e) override;
};

}  // namespace kestrune
