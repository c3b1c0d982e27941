#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A Toggle bound to a bool setting: a click flips the setting, and the toggle always shows the
// setting's value (a change from elsewhere shows in the next frame).
class UIToggle_Settings : public AutoSystemData<UIToggle_Settings> {
  KESTRUNE_COMPONENT(UIToggle_Settings, AutoSystemData<UIToggle_Settings>)

 public:
  static void DescribeFields(engine::FieldSet<UIToggle_Settings>& f);
  engine::Handle<engine::GameObject> targetObject;  // carries a bool setting

  // UISystemsGroup 6. Setting the toggle raises its value change, which clicks again; that
  // click is cleared at the end of the frame without being acted on.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
