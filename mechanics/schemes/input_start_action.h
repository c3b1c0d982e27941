#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "input/schemes/input_scheme.h"

namespace kestrune {

// A tap on an object requests the action on actionObject, aimed at the tapped object (or at its
// group with useGroupAsTarget). A tap while the action is not idle only retargets it. A
// GroupFilter beside the scheme limits the taps to members of its group.
class Input_StartAction : public InputScheme {
  KESTRUNE_COMPONENT(Input_StartAction, InputScheme)

 public:
  static void DescribeFields(engine::FieldSet<Input_StartAction>& f);
  engine::Handle<engine::GameObject> actionObject;  // carries the ActionState
  bool useGroupAsTarget = false;

  void HandleInputEvent(const InputEventData& e) override;
};

}  // namespace kestrune
