#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// Scene-wide: how many engine scenes at the start of the build list stay loaded (the
// bootstrap, the managers, the user interface); every later build index holds levels.
class SceneList : public AutoSystemData<SceneList> {
  KESTRUNE_COMPONENT(SceneList, AutoSystemData<SceneList>)

 public:
  static void DescribeFields(engine::FieldSet<SceneList>& f);
  int baseSceneCount = 2;
};

}  // namespace kestrune
