/*
 * Enters the camera systems and components into their registries, and adds a reset hook for one
 * piece of static state. The two functions are separate because systems go into the registry
 * passed in, while components go through the free functions of engine::ComponentRegistry. Types
 * such as CameraZoomSpring instantiate their Register templates in their own .cpp, so adding one
 * means touching both places.
 */
#include "presentation/camera/presentation_systems.h"

#include "engine/core/objects/component_registry.h"
#include "engine/core/objects/reset_hooks.h"
#include "framework/system/system_registry.h"
#include "presentation/camera/billboard_rotation.h"
#include "presentation/camera/camera_culling_fix_tag.h"
#include "presentation/camera/camera_group.h"
#include "presentation/camera/camera_viewport.h"
#include "presentation/camera/camera_zoom.h"
#include "presentation/camera/camera_zoom_spring.h"
#include "presentation/camera/event_system_camera_cull.h"
#include "presentation/camera/game_camera_manager.h"
#include "presentation/camera/game_camera_render_settings.h"
#include "presentation/camera/game_camera_weighted_target.h"
#include "presentation/camera/game_camera_tilt.h"
#include "presentation/camera/target_camera_use_first.h"

namespace kestrune {

// Many components nest a system called Sys, so each is passed qualified by its owner to keep the
// types apart.
void RegisterPresentationSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(CameraOrthoSizeFromZoom::Sys));
  registry.Register(KESTRUNE_SYSTEM(CameraViewport::Sys));
  // The three spring systems share CameraZoomSpring's state; what InterpolateSys writes is
  // consumed by CameraRenderZoom::Sys, so the chain needs all four.
  registry.Register(KESTRUNE_SYSTEM(CameraZoomSpring::ResetIfNeededSys));
  registry.Register(KESTRUNE_SYSTEM(CameraZoomSpring::InterpolateSys));
  registry.Register(KESTRUNE_SYSTEM(CameraZoomSpring::SimulateSys));
  // The camera callbacks are added by the system's own Register(), which is a different function
  // from the registry's.
  registry.Register(KESTRUNE_SYSTEM(EventSystem_CameraCull));
  registry.Register(KESTRUNE_SYSTEM(CameraViewportCameraManagerSystem_Reactive));
  registry.Register(KESTRUNE_SYSTEM(ReactiveCameraGroupSystem));
  registry.Register(KESTRUNE_SYSTEM(CameraViewport::ReactiveSys));
  registry.Register(KESTRUNE_SYSTEM(CameraBaseZoomFromScreenSize::UpdateSys));
  registry.Register(KESTRUNE_SYSTEM(CameraRenderZoom::Sys));
  registry.Register(KESTRUNE_SYSTEM(CameraBaseZoomFromScreenSize::RequestUpdateSys));
  registry.Register(KESTRUNE_SYSTEM(BillboardRotation::Sys));
  registry.Register(KESTRUNE_SYSTEM(BillboardRotation::ReactiveSys));
  // Works with TargetCameraUseFirst::ReactiveSys below: this one refreshes the reference at each
  // update, the other fills it at the moment of enabling.
  registry.Register(KESTRUNE_SYSTEM(TargetCameraUseFirst::Sys));
  registry.Register(KESTRUNE_SYSTEM(GameCameraWeightedTarget::Sys));
  registry.Register(KESTRUNE_SYSTEM(GameCameraWeightedTargetGroup::Sys));
  registry.Register(KESTRUNE_SYSTEM(GameCameraApplyIdSystem));
  registry.Register(KESTRUNE_SYSTEM(GameCameraSetSortingSystem));
  registry.Register(KESTRUNE_SYSTEM(TargetCameraUseFirst::ReactiveSys));
  // cameraRotation is static and outlives any scene object, so it is put back to the identity
  // through a hook at the SharedPieces level.
  engine::ResetHooks::Add("presentation.BillboardRotation.cameraRotation", engine::ResetLevel::SharedPieces,
                          [] { BillboardRotation::Sys::cameraRotation = glm::quat(1, 0, 0, 0); });
}

// Markers without described fields, such as TargetCameraUseFirst, are listed too, since scene
// files name them like other components.
void RegisterPresentationComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<GameCameraManager>();
  ComponentRegistry::Register<GameCameraAudio>();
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
  ComponentRegistry::Register<BillboardRotation>();
  ComponentRegistry::Register<TargetCameraUseFirst>();
  ComponentRegistry::Register<GameCameraWeightedTarget>();
  ComponentRegistry::Register<GameCameraWeightedTargetGroup>();
}

}  // namespace kestrune
