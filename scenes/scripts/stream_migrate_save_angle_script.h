#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "scenes/scripts/updatable_scene_script.h"

namespace kestrune {

// The scene angle follows the busier of two streams: while one group has more children than
// the other, that stream's Direction2D is saved as the angle of the script's scene, so the next
// scene starts the way most runners went. Equal counts change nothing.
class UpdatableSceneScript_StreamMigrateSaveAngle : public UpdatableSceneScript {
  KESTRUNE_COMPONENT(UpdatableSceneScript_StreamMigrateSaveAngle, UpdatableSceneScript)

 public:
  static void DescribeFields(engine::FieldSet<UpdatableSceneScript_StreamMigrateSaveAngle>& f);
  engine::Handle<engine::GameObject> group1Object;
  engine::Handle<engine::GameObject> group2Object;
  engine::Handle<engine::GameObject> group1DirectionObject;  // carry Direction2D
  engine::Handle<engine::GameObject> group2DirectionObject;

  void OnUpdate() override;
};

}  // namespace kestrune
