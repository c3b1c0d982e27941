/*
 * Enters this folder's systems and components into their registries. Systems go into the registry
 * handed in, components into the engine's registry through its namespace functions.
 */
#include "presentation/screen/screen_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "presentation/screen/fit_on_screen.h"
#include "presentation/screen/padding_from_screen.h"
#include "presentation/screen/ui_canvas_camera_from_camera_ref.h"
#include "presentation/screen/ui_canvas_scale_from_screen_size.h"
#include "presentation/screen/ui_performance_display.h"
#include "presentation/screen/ui_version_string.h"

namespace kestrune {

// The Register templates are instantiated in the components' own source files, as at the end of
// padding_from_screen.cpp, so a system or component added here needs its matching line there.
void RegisterScreenSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(FitOnScreen::Sys));
  registry.Register(KESTRUNE_SYSTEM(UICanvasCameraFromCameraRef::Sys));
  registry.Register(KESTRUNE_SYSTEM(UIPerformanceDisplay::Sys));
  registry.Register(KESTRUNE_SYSTEM(UICanvasScaleOutputMultiplierFromScreenSize::Sys));
  registry.Register(KESTRUNE_SYSTEM(PaddingFromScreen::Sys));
  registry.Register(KESTRUNE_SYSTEM(PaddingFromRectTransform::Sys));
}

void RegisterScreenComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<FitOnScreen>();
  ComponentRegistry::Register<PaddingFromScreen>();
  ComponentRegistry::Register<PaddingFromRectTransform>();
  ComponentRegistry::Register<UICanvasCameraFromCameraRef>();
  ComponentRegistry::Register<UICanvasScaleOutputMultiplierFromScreenSize>();
  // UIVersionString has no counterpart among the systems above, because it writes its text once in
  // Awake and needs no update.
  ComponentRegistry::Register<UIVersionString>();
  ComponentRegistry::Register<UIPerformanceDisplay>();
}

}  // namespace kestrune
