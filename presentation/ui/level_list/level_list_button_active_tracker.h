#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// On the level list's content object: shows the items whose level the stored progress has
// reached and hides the others, whenever the progress differs from the value last applied. Beside
// a LevelItemInstantiator it waits until the items are built.
class LevelListButtonActiveTracker : public AutoSystemData<LevelListButtonActiveTracker> {
  KESTRUNE_COMPONENT(LevelListButtonActiveTracker, AutoSystemData<LevelListButtonActiveTracker>)

 public:
  static void DescribeFields(engine::FieldSet<LevelListButtonActiveTracker>&) {}
  int unlockedId = -999;  // the progress last applied

  // UISystemsGroup 30, after the build and before the items' UnlockedState.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
