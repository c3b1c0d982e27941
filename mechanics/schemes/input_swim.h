#pragma once

#include "engine/core/files/field_set.h"
#include "input/schemes/input_scheme.h"

namespace kestrune {

// The swimmers' input schemes. With a GroupFilter beside them they take only targets below the
// filter's group object.

// A touch with a pressed finger on a swimming swimmer sends it diving down; the IntValue beside
// the scheme counts them.
class Input_SwimPlunge : public InputScheme {
  KESTRUNE_COMPONENT(Input_SwimPlunge, InputScheme)

 public:
  static void DescribeFields(engine::FieldSet<Input_SwimPlunge>&) {}
  void HandleInputEvent(const InputEventData& e) override;
};

// A finger let go over a swimmer holds it just under the surface and ripples the water; a
// pressed finger moving over it ripples too.
class Input_SwimWave : public InputScheme {
  KESTRUNE_COMPONENT(Input_SwimWave, InputScheme)

 public:
  static void DescribeFields(engine::FieldSet<Input_SwimWave>&) {}
  void HandleInputEvent(const InputEventData& e) override;
};

// Grabbing a swimmer or letting it go ripples the water.
class Input_SwimGrabFeedback : public InputScheme {
  KESTRUNE_COMPONENT(Input_SwimGrabFeedback, InputScheme)

 public:
  static void DescribeFields(engine::FieldSet<Input_SwimGrabFeedback>&) {}
  void HandleInputEvent(const InputEventData& e) override;
};

}  // namespace kestrune
