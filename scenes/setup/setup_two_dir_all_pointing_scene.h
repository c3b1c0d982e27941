#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Set-up node: every member of the group on groupObject points left, straight in the pointing
// state.
class Setup_TwoDirAllPointingScene : public AutoSystemData<Setup_TwoDirAllPointingScene> {
  KESTRUNE_COMPONENT(Setup_TwoDirAllPointingScene, AutoSystemData<Setup_TwoDirAllPointingScene>)

 public:
  static void DescribeFields(engine::FieldSet<Setup_TwoDirAllPointingScene>& f);
  engine::Handle<engine::GameObject> groupObject;  // carries a CharacterGroup

  // SetupSceneSystems 17.
  struct SetupSys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
