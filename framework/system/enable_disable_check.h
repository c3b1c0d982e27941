#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

// One-frame flags: set when the component is enabled or disabled, cleared late in each frame
// (UpdateSystems 426) for enabled ones. A disabled one keeps wasDisabled until it is enabled
// again and reset.
class EnableDisableCheck : public AutoSystemData<EnableDisableCheck> {
  KESTRUNE_COMPONENT(EnableDisableCheck, AutoSystemData<EnableDisableCheck>)

 public:
  bool wasEnabled = false;
  bool wasDisabled = false;

  struct ReactiveEnableSys : ReactiveEnableSystem<EnableDisableCheck> {
    void OnEnable(EnableDisableCheck& c) override { c.wasEnabled = true; }
  };
  struct ReactiveDisableSys : ReactiveDisableSystem<EnableDisableCheck> {
    void OnDisable(EnableDisableCheck& c) override { c.wasDisabled = true; }
  };
  struct ResetSys : SimpleSystem<EnableDisableCheck> {
    void OnUpdateInstance(EnableDisableCheck& c) override { c.wasEnabled = c.wasDisabled = false; }
  };
};

}  // namespace kestrune
