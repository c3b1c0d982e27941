/*
 * Points a canvas at a game camera through two hops: the CameraReferenceObject beside the canvas
 * names a camera object, and the GameCameraManager on that object holds the cam.
 */
#include "presentation/screen/ui_canvas_camera_from_camera_ref.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/ui/canvas.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "presentation/camera/game_camera_manager.h"

namespace kestrune {

void UICanvasCameraFromCameraRef::Sys::OnUpdateInstance(UICanvasCameraFromCameraRef& link) {
  const engine::GameObject& object = link.gameObject();
  auto& canvas = RequireComponent<engine::Canvas>(object, "UICanvasCameraFromCameraRef");
  const auto& reference = RequireComponent<CameraReferenceObject>(object, "UICanvasCameraFromCameraRef");
  const engine::GameObject& target = RequireObject(reference.targetCamera, object, "CameraReferenceObject.targetCamera");
  const auto& manager = RequireComponent<GameCameraManager>(target, "UICanvasCameraFromCameraRef's camera");
  // Assigned at each update without a comparison, so a reference moved to another camera, or a new
  // cam in the manager, reaches the canvas at the next run.
  canvas.worldCamera = manager.cam;
}

template void engine::ComponentRegistry::Register<UICanvasCameraFromCameraRef>();
template void SystemRegistry::Register<UICanvasCameraFromCameraRef::Sys>(std::string_view);

}  // namespace kestrune
