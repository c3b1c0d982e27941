#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A button that finishes its game scene at once (with a GameSceneReference beside it): the
// scene's countdown starts with no delay left.
class UIButton_LoadNextScene : public AutoSystemData<UIButton_LoadNextScene> {
  KESTRUNE_COMPONENT(UIButton_LoadNextScene, AutoSystemData<UIButton_LoadNextScene>)

 public:
  static void DescribeFields(engine::FieldSet<UIButton_LoadNextScene>&) {}

  // UISystemsGroup 10.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
