#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "input/schemes/input_scheme.h"

namespace kestrune {

// A touch on a character of the source stream's group sends it to the destination group (a
// stream that runs the other way). Characters of other groups are left alone. Beside it, a
// LastInputTime takes the game time of each move and an IntValue counts them.
class Input_StreamChangeDir : public InputScheme {
  KESTRUNE_COMPONENT(Input_StreamChangeDir, InputScheme)

 public:
  static void DescribeFields(engine::FieldSet<Input_StreamChangeDir>& f);
  engine::Handle<engine::GameObject> sourceGroupObject;       // carry CharacterGroup
  engine::Handle<engine::GameObject> destinationGroupObject;

  void HandleInputEvent(const InputEventData& e) override;
};

// A touch on a character moves it to the other of two parallel streams: a swipe faster than
// swipeInputSpeed toward the other stream does, a swipe away does nothing, and a tap or a slow
// drag does only while the character is still nearer its own stream's axis. A character of
// neither group is left alone. Each stream's axis runs through its direction object's position
// along that object's Direction2D.
class Input_StreamMigrate : public InputScheme {
  KESTRUNE_COMPONENT(Input_StreamMigrate, InputScheme)

 public:
  static void DescribeFields(engine::FieldSet<Input_StreamMigrate>& f);
  engine::Handle<engine::GameObject> group1Object;  // carry CharacterGroup
  engine::Handle<engine::GameObject> group2Object;
  engine::Handle<engine::GameObject> group1DirectionObject;  // carry Direction2D
  engine::Handle<engine::GameObject> group2DirectionObject;
  float swipeInputSpeed = 10;  // world units per second

  void HandleInputEvent(const InputEventData& e) override;
};

}  // namespace kestrune
