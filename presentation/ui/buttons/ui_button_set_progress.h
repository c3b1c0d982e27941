#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A button that sets the stored progress (GameSettings.progress) to `progress` when clicked.
class UIButton_SetProgress : public AutoSystemData<UIButton_SetProgress> {
  KESTRUNE_COMPONENT(UIButton_SetProgress, AutoSystemData<UIButton_SetProgress>)

 public:
  static void DescribeFields(engine::FieldSet<UIButton_SetProgress>& f);
  int progress = 0;

  // UISystemsGroup 7.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
