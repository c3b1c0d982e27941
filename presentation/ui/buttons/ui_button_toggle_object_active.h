#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A button that switches targetObject's own active flag when clicked.
class UIButton_ToggleObjectActive : public AutoSystemData<UIButton_ToggleObjectActive> {
  KESTRUNE_COMPONENT(UIButton_ToggleObjectActive, AutoSystemData<UIButton_ToggleObjectActive>)

 public:
  static void DescribeFields(engine::FieldSet<UIButton_ToggleObjectActive>& f);
  engine::Handle<engine::GameObject> targetObject;

  // UISystemsGroup 12.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
