/*
 * Sets the scale factor of root canvases from the screen's dpi and height. At each update the
 * system picks a dpi, lets UICanvasScaleUtils::Scale turn it into a scale, and writes the canvas
 * only when that differs from prevScaleFactor.
 */
#include "presentation/screen/ui_canvas_scale_from_screen_size.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/platform/device.h"
#include "engine/ui/canvas.h"
#include "framework/platform/screen_manager.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"

namespace kestrune {

using Scaler = UICanvasScaleOutputMultiplierFromScreenSize;

void Scaler::DescribeFields(engine::FieldSet<Scaler>& f) {
  f.Add("referenceDpi", &Scaler::referenceDpi, {1, kMaxDpi})
      .Add("maxPixelHeight", &Scaler::maxPixelHeight, {1, kMaxPixelHeight})
      .Add("minPixelHeight", &Scaler::minPixelHeight, {1, kMaxPixelHeight})
      .Add("overrideDpiEnabled", &Scaler::overrideDpiEnabled)
      .Add("overrideDpi", &Scaler::overrideDpi, {1, kMaxDpi});
}

// The limits are canvas units, so they are multiplied by the dpi ratio to compare them with
// pixels. With the default fields and a dpi of 526 the ratio is 2 and the limits are 1920 and 3072
// pixels. A height of 2000 keeps scale 2, 4000 gives 4000 / 1536 = 2.6, and 1080 gives 1080 / 960
// = 1.125.
float UICanvasScaleUtils::Scale(Scaler& scaler, float dpi, float screenHeight) {
  scaler.currentDpi = dpi;
  const float r = dpi / scaler.referenceDpi;
  scaler.dpiRatio = r;
  scaler.currMinPixelHeight = r * scaler.minPixelHeight;
  scaler.currMaxPixelHeight = r * scaler.maxPixelHeight;
  if (scaler.currMaxPixelHeight < screenHeight) return screenHeight / scaler.maxPixelHeight;
  if (scaler.currMinPixelHeight > screenHeight) return screenHeight / scaler.minPixelHeight;
  return r;
}

namespace {
// The walk starts at the parent, so the object's own Canvas does not count.
bool IsNested(const engine::GameObject& object) {
  for (const engine::GameObject* up = object.parent(); up; up = up->parent())
    if (up->GetComponent<engine::Canvas>()) return true;
  return false;
}
}  // namespace

void Scaler::Sys::OnUpdateInstance(Scaler& scaler) {
  const engine::GameObject& object = scaler.gameObject();
  auto& canvas = RequireComponent<engine::Canvas>(object, kTypeName);
  if (IsNested(object)) return;
  // Equal limits are allowed and pin the canvas height to that value.
  if (scaler.minPixelHeight > scaler.maxPixelHeight)
    throw std::runtime_error(fmt::format("{} on {}: minPixelHeight {} is above maxPixelHeight {}", kTypeName,
                                         object.name(), scaler.minPixelHeight, scaler.maxPixelHeight));
  float dpi = scaler.overrideDpi;
  if (!scaler.overrideDpiEnabled) {
    const ScreenManager* screen = FirstInstance<ScreenManager>::Object();
    if (!screen) throw std::runtime_error(std::string(kTypeName) + " needs a ScreenManager in the scene");
    dpi = screen->physicalDpi;
  }
  // No dpi yet (the screen manager has not run): scale 1 rather than a scale of 0.
  if (!(dpi > 0)) dpi = scaler.referenceDpi;
  const float scale =
      UICanvasScaleUtils::Scale(scaler, dpi, static_cast<float>(engine::Device::info().screenHeight));
  // Scale has already refreshed the inspection values, so they are current even when the canvas is
  // left alone.
  if (scale == scaler.prevScaleFactor) return;
  // The floor keeps the factor above zero: a screen height of 0 computes scale 0 and applies 0.01.
  canvas.scaleFactor = std::max(0.01f, scale);
  scaler.prevScaleFactor = canvas.scaleFactor;
}

template void engine::ComponentRegistry::Register<Scaler>();
template void SystemRegistry::Register<Scaler::Sys>(std::string_view);

}  // namespace kestrune
