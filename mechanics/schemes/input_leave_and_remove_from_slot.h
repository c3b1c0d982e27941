#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "input/schemes/input_scheme.h"

namespace kestrune {

// A press on a character without an intent takes it out of its slot in slotGroup (when set)
// and sends it walking at its fastest gait's speed: along directionAngle with useDirection,
// else away from the world origin (standing still at the origin itself).
class Input_LeaveAndRemoveFromSlot : public InputScheme {
  KESTRUNE_COMPONENT(Input_LeaveAndRemoveFromSlot, InputScheme)

 public:
  static void DescribeFields(engine::FieldSet<Input_LeaveAndRemoveFromSlot>& f);
  engine::Handle<engine::GameObject> slotGroup;  // carries the SlotGroup, or none
  bool useDirection = false;
  float directionAngle = 0;  // degrees, counter-clockwise from +x

  void HandleInputEvent(const InputEventData& e) override;
};

}  // namespace kestrune
