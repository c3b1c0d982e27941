#pragma once

#include "engine/core/files/field_set.h"
#include "engine/platform/device.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"

namespace kestrune {

// Beside a SoftMask, a Mask and a graphic: on `platform` the hard mask (and its graphic) cuts
// the children, elsewhere the soft-edged mask fades them; chosen when the component is enabled.
class UIUseHardMaskOnPlatform : public AutoSystemData<UIUseHardMaskOnPlatform> {
  KESTRUNE_COMPONENT(UIUseHardMaskOnPlatform, AutoSystemData<UIUseHardMaskOnPlatform>)

 public:
  static void DescribeFields(engine::FieldSet<UIUseHardMaskOnPlatform>& f);
  engine::RuntimePlatform platform = engine::RuntimePlatform::Android;

  struct ReactiveSys : ReactiveEnableSystem<UIUseHardMaskOnPlatform> {
    void OnEnable(UIUseHardMaskOnPlatform& rule) override;
  };
};

}  // namespace kestrune
