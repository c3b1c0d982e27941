#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A button that cuts the running level's current scene at once; nothing while no level runs or
// no scene is current.
class UIButton_SkipCurrentScene : public AutoSystemData<UIButton_SkipCurrentScene> {
  KESTRUNE_COMPONENT(UIButton_SkipCurrentScene, AutoSystemData<UIButton_SkipCurrentScene>)

 public:
  static void DescribeFields(engine::FieldSet<UIButton_SkipCurrentScene>&) {}

  // UISystemsGroup 13.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
