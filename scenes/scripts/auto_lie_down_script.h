#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "scenes/scripts/updatable_scene_script.h"

namespace kestrune {

// Kids of a group that stand idle with nothing to do for a moment lie down by themselves,
// facing the same way.
class AutoLieDownUpdatableSceneScript : public UpdatableSceneScript {
  KESTRUNE_COMPONENT(AutoLieDownUpdatableSceneScript, UpdatableSceneScript)

 public:
  static constexpr float kIdleSeconds = 0.5f;
  static void DescribeFields(engine::FieldSet<AutoLieDownUpdatableSceneScript>& f);
  engine::Handle<engine::GameObject> groupTargetForAutoLieDown;  // the kids are its children
  void OnUpdate() override;
};

}  // namespace kestrune
