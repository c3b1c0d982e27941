#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "scenes/scripts/updatable_scene_script.h"

namespace kestrune {

// While a bool holds, the members of a group that have nothing to do walk away from the world's
// origin at their highest speed, out of the scene; each saves its direction as the scene angle.
class UpdatableSceneScript_LeaveIfBoolIsTrue : public UpdatableSceneScript {
  KESTRUNE_COMPONENT(UpdatableSceneScript_LeaveIfBoolIsTrue, UpdatableSceneScript)

 public:
  static void DescribeFields(engine::FieldSet<UpdatableSceneScript_LeaveIfBoolIsTrue>& f);
  engine::Handle<engine::GameObject> boolValueObject;  // carries a BoolValue
  engine::Handle<engine::GameObject> targetObject;     // carries a CharacterGroup

  void OnUpdate() override;
};

}  // namespace kestrune
