#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "scenes/scripts/updatable_scene_script.h"

namespace kestrune {

class DiveControlledCharacterSelector;

// Keeps the steered diver of a selector swimming on its own: every frame its pull stays on and
// its finger steering is skipped.
class UpdatableSceneScript_KeepCharacterControlActive : public UpdatableSceneScript {
  KESTRUNE_COMPONENT(UpdatableSceneScript_KeepCharacterControlActive, UpdatableSceneScript)

 public:
  static void DescribeFields(engine::FieldSet<UpdatableSceneScript_KeepCharacterControlActive>& f);
  engine::Handle<DiveControlledCharacterSelector> characterControl;
  void OnUpdate() override;
};

}  // namespace kestrune
