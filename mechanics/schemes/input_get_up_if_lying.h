#pragma once

#include "engine/core/files/field_set.h"
#include "input/schemes/input_scheme.h"

namespace kestrune {

// A tap on a lying character gets it up (an idle intent).
class Input_GetUpIfLying : public InputScheme {
  KESTRUNE_COMPONENT(Input_GetUpIfLying, InputScheme)

 public:
  static void DescribeFields(engine::FieldSet<Input_GetUpIfLying>&) {}
  void HandleInputEvent(const InputEventData& e) override;
};

}  // namespace kestrune
