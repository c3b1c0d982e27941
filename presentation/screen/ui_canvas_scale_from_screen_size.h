#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Beside a root Canvas: scales it by the screen's physical dpi relative to referenceDpi, so
// buttons keep about one physical size, while its height in canvas units stays within
// minPixelHeight..maxPixelHeight.
class UICanvasScaleOutputMultiplierFromScreenSize
    : public AutoSystemData<UICanvasScaleOutputMultiplierFromScreenSize> {
  KESTRUNE_COMPONENT(UICanvasScaleOutputMultiplierFromScreenSize,
                     AutoSystemData<UICanvasScaleOutputMultiplierFromScreenSize>)

 public:
  static constexpr float kMaxDpi = 10000, kMaxPixelHeight = 100000;
  static void DescribeFields(engine::FieldSet<UICanvasScaleOutputMultiplierFromScreenSize>& f);
  float referenceDpi = 263;  // the dpi at which the canvas is drawn at scale 1
  float maxPixelHeight = 1536;  // canvas units, at least minPixelHeight
  float minPixelHeight = 960;
  bool overrideDpiEnabled = false;
  float overrideDpi = 96;  // used instead of the device's while enabled
  float prevScaleFactor = 1;  // the scale last applied
  // The last computed values, for a person looking.
  float currMinPixelHeight = 0, currMaxPixelHeight = 0, dpiRatio = 0, currentDpi = 0;

  struct Sys : SimpleSystem<UICanvasScaleOutputMultiplierFromScreenSize> {
    void OnUpdateInstance(UICanvasScaleOutputMultiplierFromScreenSize& scaler) override;
  };
};

struct UICanvasScaleUtils {
  // The canvas scale for a screen `screenHeight` pixels high at `dpi`; writes the computed
  // values into the component (not prevScaleFactor).
  static float Scale(UICanvasScaleOutputMultiplierFromScreenSize& scaler, float dpi, float screenHeight);
};

}  // namespace kestrune
