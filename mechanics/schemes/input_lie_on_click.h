#pragma once

#include "engine/core/files/field_set.h"
#include "input/schemes/input_scheme.h"

namespace kestrune {

// A press on an idle character without an intent lays it down, looking along +x; lying,
// busy or intending characters are left alone, so a held press acts once.
class Input_LieOnClick : public InputScheme {
  KESTRUNE_COMPONENT(Input_LieOnClick, InputScheme)

 public:
  static void DescribeFields(engine::FieldSet<Input_LieOnClick>&) {}
  void HandleInputEvent(const InputEventData& e) override;
};

}  // namespace kestrune
