#include "framework/platform/screen_manager.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/device.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void ScreenManager::DescribeFields(engine::FieldSet<ScreenManager>& f) {
  f.Add("defaultDpi", &ScreenManager::defaultDpi);
  f.Add("overrideDpiEnabled", &ScreenManager::overrideDpiEnabled);
  f.Add("overrideDpi", &ScreenManager::overrideDpi);
}

void ScreenManager::Sys::OnUpdateInstance(ScreenManager& s) {
  const engine::DeviceInfo& device = engine::Device::info();
  if (s.requireDpiUpdate) {
    s.screenDpi = device.dpi > 0 ? device.dpi : s.defaultDpi;
    s.requireDpiUpdate = false;
  }
  s.physicalDpi = device.isEditor && s.overrideDpiEnabled ? s.overrideDpi : s.screenDpi;

  // A minimised window reports 0 x 0: keep the last sizes rather than NaN or zero.
  if (device.screenWidth <= 0 || device.screenHeight <= 0) return;
  const float width = static_cast<float>(device.screenWidth);
  const float height = static_cast<float>(device.screenHeight);
  // An authored dpi of 0 or less has no physical size: keep the last one rather than infinity.
  if (s.physicalDpi > 0) {
    s.physicalHeight = height / s.physicalDpi;
    s.physicalWidth = width / s.physicalDpi;
  }
  s.aspect = width / height;
  s.isPortrait = s.aspect < 1;
  s.orientationBasedZoom = s.aspect < 1 ? s.aspect : 1;
}

template void engine::ComponentRegistry::Register<ScreenManager>();
template void SystemRegistry::Register<ScreenManager::Sys>(std::string_view);

}  // namespace kestrune
