#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "mechanics/interactions/hole_fall/character_falling_in_hole_input.h"
#include "scenes/scripts/updatable_scene_script.h"

namespace kestrune {

// Ends a scene of falling kids: a line rises from the bottom to the top of the view over
// finishTime (the FloatValue on the script's object being the time), every kid above it gets the
// end input, and the script's FinishedState is set once no kid is left above the line.
class UpdatableSceneScript_FallingCharacterFinisher : public UpdatableSceneScript {
  KESTRUNE_COMPONENT(UpdatableSceneScript_FallingCharacterFinisher, UpdatableSceneScript)

 public:
  static void DescribeFields(engine::FieldSet<UpdatableSceneScript_FallingCharacterFinisher>& f);
  engine::Handle<engine::GameObject> groupObject;  // the kids are its children
  float finishTime = 0.7f;  // s for the line to cross the view; 0: at the top at once
  float fadeDistance = 3;   // units above the line over which a kid counts as above it
  CharacterFallingInHoleInputDir endInput = CharacterFallingInHoleInputDir::Up;
  void OnUpdate() override;

  // The line's place, 0 at the bottom of the view and 1 at its top, for a time.
  float LineAt(float time) const;
};

}  // namespace kestrune
