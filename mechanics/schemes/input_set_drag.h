#pragma once

#include "engine/core/files/field_set.h"
#include "input/schemes/input_scheme.h"

namespace kestrune {

// A tap on an object with a 2D rigid body sets the body's linear drag.
class Input_SetDrag : public InputScheme {
  KESTRUNE_COMPONENT(Input_SetDrag, InputScheme)

 public:
  static void DescribeFields(engine::FieldSet<Input_SetDrag>& f);
  float drag = 0;  // the body's linearDrag

  void HandleInputEvent(const InputEventData& e) override;
};

}  // namespace kestrune
