#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Scene-wide: the screen's physical size and shape, followed every frame (UpdateSystems 10).
class ScreenManager : public AutoSystemData<ScreenManager> {
  KESTRUNE_COMPONENT(ScreenManager, AutoSystemData<ScreenManager>)

 public:
  float defaultDpi = 92;     // when the device reports no dpi
  float screenDpi = 0;
  float physicalDpi = 0;     // screenDpi, or overrideDpi in the editor
  float physicalHeight = 0;  // inches
  float physicalWidth = 0;   // inches
  float orientationBasedZoom = 1;
  bool isPortrait = false;
  float aspect = 1;          // width / height
  bool overrideDpiEnabled = false;
  float overrideDpi = 109;
  bool requireDpiUpdate = true;  // the device is asked again when set

  static void DescribeFields(engine::FieldSet<ScreenManager>& f);

  struct Sys : SimpleSystem<ScreenManager> {
    void OnUpdateInstance(ScreenManager& s) override;
  };
};

}  // namespace kestrune
