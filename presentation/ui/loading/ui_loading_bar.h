#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// On the loading bar's RectTransform: its right edge (maximum anchor x) follows the load's
// progress, 0..1 of its parent's width.
class UILoadingBar : public AutoSystemData<UILoadingBar> {
  KESTRUNE_COMPONENT(UILoadingBar, AutoSystemData<UILoadingBar>)

 public:
  static void DescribeFields(engine::FieldSet<UILoadingBar>& f);
  engine::Handle<engine::GameObject> loadingStateObject;  // carries the LoadingProgress

  // UISystemsGroup 52.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
