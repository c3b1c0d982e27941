#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "input/schemes/input_scheme.h"

namespace kestrune {

// Every event turns rotateAndScaleObject's position list toward the pointer (the angle of its
// world position about the origin) and scales it with the pointer's distance from the origin,
// never below minScale.
class Input_RotateAndScale : public InputScheme {
  KESTRUNE_COMPONENT(Input_RotateAndScale, InputScheme)

 public:
  static void DescribeFields(engine::FieldSet<Input_RotateAndScale>& f);
  engine::Handle<engine::GameObject> rotateAndScaleObject;  // carries a RotateAndScalePositions
  float scaleMultiplier = 0.25f;                            // scale per world unit of distance
  float minScale = 1;

  void HandleInputEvent(const InputEventData& e) override;
};

}  // namespace kestrune
