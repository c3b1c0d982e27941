#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "scenes/scripts/updatable_scene_script.h"

namespace kestrune {

// A song spreads through a huddle: in each cluster the first singer's tone is taken up by every
// member that is not singing yet.
class UpdatableSceneScript_SingClusterSpread : public UpdatableSceneScript {
  KESTRUNE_COMPONENT(UpdatableSceneScript_SingClusterSpread, UpdatableSceneScript)

 public:
  static void DescribeFields(engine::FieldSet<UpdatableSceneScript_SingClusterSpread>& f);
  engine::Handle<engine::GameObject> targetObject;  // carries the ClusterCollection

  void OnUpdate() override;
};

}  // namespace kestrune
