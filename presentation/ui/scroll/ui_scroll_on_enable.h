#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Beside the ScrollRect and an EnableDisableCheck: in the frame it is enabled, the content goes
// back to anchored position (0, 0).
class UIScrollResetOnEnable : public AutoSystemData<UIScrollResetOnEnable> {
  KESTRUNE_COMPONENT(UIScrollResetOnEnable, AutoSystemData<UIScrollResetOnEnable>)

 public:
  static void DescribeFields(engine::FieldSet<UIScrollResetOnEnable>&) {}

  // UISystemsGroup 34.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Beside the ScrollRect and an EnableDisableCheck: in the frame it is enabled, the layouts of
// the content and then of the viewport are rebuilt at once, so the items stand where the
// following systems measure them.
class UIRebuildLayoutForScrollOnEnable : public AutoSystemData<UIRebuildLayoutForScrollOnEnable> {
  KESTRUNE_COMPONENT(UIRebuildLayoutForScrollOnEnable, AutoSystemData<UIRebuildLayoutForScrollOnEnable>)

 public:
  static void DescribeFields(engine::FieldSet<UIRebuildLayoutForScrollOnEnable>&) {}

  // UISystemsGroup 38.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
