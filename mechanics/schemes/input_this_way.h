#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "input/schemes/input_scheme.h"

namespace kestrune {

// One tap on an idle character of the scene: it points away from the world origin and says
// the this-way line; when the line ends the scheme's FinishedState (if any) is set and the
// scene angle is saved from that direction. Its first update sends the group on groupObject idle.
class Input_ThisWay : public InputScheme {
  KESTRUNE_COMPONENT(Input_ThisWay, InputScheme)

 public:
  static void DescribeFields(engine::FieldSet<Input_ThisWay>& f);
  engine::Handle<engine::GameObject> groupObject;  // carries the CharacterGroup, may be none
  bool finished = false;
  bool didIdle = false;

  void OnUpdate() override;
  void HandleInputEvent(const InputEventData& e) override;
};

}  // namespace kestrune
