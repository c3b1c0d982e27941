#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Set-up node for a scene of two pointing directions: of the group on groupObject the first
// member points left and the second right, both straight in the pointing state; every further
// member keeps a direction for later (right at odd indices, left at even ones) but points at
// nothing.
class Setup_TwoDirScene : public AutoSystemData<Setup_TwoDirScene> {
  KESTRUNE_COMPONENT(Setup_TwoDirScene, AutoSystemData<Setup_TwoDirScene>)

 public:
  static void DescribeFields(engine::FieldSet<Setup_TwoDirScene>& f);
  engine::Handle<engine::GameObject> groupObject;  // carries a CharacterGroup

  // SetupSceneSystems 16.
  struct SetupSys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
