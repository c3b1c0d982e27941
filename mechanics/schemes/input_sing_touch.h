#pragma once

#include "engine/core/files/field_set.h"
#include "input/schemes/input_scheme.h"

namespace kestrune {

// Singers under a pressed finger's touch circle sing, taking the next tone every frame they are
// touched.
class Input_SingTouch : public InputScheme {
  KESTRUNE_COMPONENT(Input_SingTouch, InputScheme)

 public:
  static void DescribeFields(engine::FieldSet<Input_SingTouch>&) {}
  // Every pressed handle is visited in the manager's order; a released one is passed over, so a
  // finger that lifts does not cut off the fingers after it.
  void OnUpdate() override;
};

}  // namespace kestrune
