#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A button that ends the running level (with a GameSceneReference beside it): its scene group
// leaves the current scene and enters none, as when the level's last scene finishes, so the
// user interface goes to its loading state. With showCredits the credits follow that load, once.
class UIButton_Unload : public AutoSystemData<UIButton_Unload> {
  KESTRUNE_COMPONENT(UIButton_Unload, AutoSystemData<UIButton_Unload>)

 public:
  static void DescribeFields(engine::FieldSet<UIButton_Unload>& f);
  bool showCredits = false;

  // UISystemsGroup 11.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
