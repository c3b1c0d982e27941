/*
 * Enters the camera systems and components into their registries: zoom, viewport, grouping, tilt
 * and culling. Systems go into the registry passed in under a written-out name, components into
 * the engine's registry by type alone. The two lists do not match one to one, since some
 * components have several systems and some systems are types of their own.
 */
#include "presentation/presentation_systems.h"

#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"
#include "presentation/camera_culling_fix_tag.h"
#include "presentation/camera_group.h"
#include "presentation/camera_viewport.h"
#include "presentation/camera_zoom.h"
#include "presentation/camera_zoom_spring.h"
#include "presentation/event_system_camera_cull.h"
#include "presentation/game_camera_manager.h"
#include "presentation/game_camera_tilt.h"

namespace kestrune {

void RegisterPresentationSystems(SystemRegistry& registry) {
  // The name repeats the type with a dot for the nested scope, as in CameraViewport::Sys and
  // "CameraViewport.Sys". The compiler does not check that the two agree, so a renamed type needs
  // its string looked at too.
  registry.Register<CameraOrthoSizeFromZoom::Sys>("CameraOrthoSizeFromZoom.Sys");
  registry.Register<CameraViewport::Sys>("CameraViewport.Sys");
  // The spring's reset, interpolation and simulation are separate systems with separate names, all
  // belonging to the one CameraZoomSpring component.
  registry.Register<CameraZoomSpring::ResetIfNeededSys>("CameraZoomSpring.ResetIfNeededSys");
  registry.Register<CameraZoomSpring::InterpolateSys>("CameraZoomSpring.InterpolateSys");
  registry.Register<CameraZoomSpring::SimulateSys>("CameraZoomSpring.SimulateSys");
  registry.Register<EventSystem_CameraCull>("EventSystem_CameraCull");
  registry.Register<CameraViewportCameraManagerSystem_Reactive>("CameraViewportCameraManagerSystem_Reactive");
  registry.Register<ReactiveCameraGroupSystem>("ReactiveCameraGroupSystem");
  registry.Register<CameraViewport::ReactiveSys>("CameraViewport.ReactiveSys");
  // Carrying out a base zoom update and requesting one are two systems as well; the second is
  // registered at the end of this list.
  registry.Register<CameraBaseZoomFromScreenSize::UpdateSys>("CameraBaseZoomFromScreenSize.UpdateSys");
  registry.Register<CameraRenderZoom::Sys>("CameraRenderZoom.Sys");
  registry.Register<CameraBaseZoomFromScreenSize::RequestUpdateSys>(
      "CameraBaseZoomFromScreenSize.RequestUpdateSys");
}

void RegisterPresentationComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<GameCameraManager>();
  ComponentRegistry::Register<CameraReferenceObject>();
  ComponentRegistry::Register<CameraGroup>();
  ComponentRegistry::Register<CameraViewport>();
  ComponentRegistry::Register<CameraZoom>();
  ComponentRegistry::Register<CameraZoomWorldSettings>();
  ComponentRegistry::Register<CameraOrthoSizeFromZoom>();
  ComponentRegistry::Register<CameraBaseZoomFromScreenSize>();
  ComponentRegistry::Register<CameraZoomSpring>();
  ComponentRegistry::Register<CameraRenderZoom>();
  ComponentRegistry::Register<GameCameraTilt>();
  ComponentRegistry::Register<CameraCullingFixTag>();
}

}  // namespace kestrune
