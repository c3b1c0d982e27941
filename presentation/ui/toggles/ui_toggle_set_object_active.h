#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Keeps targetObject active exactly while the Toggle beside it is on.
class UIToggle_SetObjectActive : public AutoSystemData<UIToggle_SetObjectActive> {
  KESTRUNE_COMPONENT(UIToggle_SetObjectActive, AutoSystemData<UIToggle_SetObjectActive>)

 public:
  static void DescribeFields(engine::FieldSet<UIToggle_SetObjectActive>& f);
  engine::Handle<engine::GameObject> targetObject;

  // UISystemsGroup 5: every frame, switching the target only when it differs.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
