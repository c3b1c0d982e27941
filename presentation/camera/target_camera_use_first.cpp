/*
 * Copies the camera group's first camera into the CameraReferenceObject beside each marker, once
 * on enabling and again at every update. The update repeats the copy so that a change of first
 * camera reaches the references.
 */
#include "presentation/camera/target_camera_use_first.h"

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "presentation/camera/camera_group.h"
#include "presentation/camera/game_camera_manager.h"

namespace kestrune {

void TargetCameraUseFirst::Sys::OnUpdate() {
  // Tested before the group lookup, so a scene without active markers needs no CameraGroup.
  if (DataUtils::GetAllActiveObjectsOfType<TargetCameraUseFirst>().Count() == 0) return;
  const CameraGroup* group = FirstInstance<CameraGroup>::Object();
  if (!group) throw std::runtime_error("TargetCameraUseFirst needs a CameraGroup in the scene");
  ForEach<TargetCameraUseFirst, CameraReferenceObject>(
      [group](TargetCameraUseFirst&, CameraReferenceObject& reference) {
        // Overwrites unconditionally; a camera assigned by hand lasts until the next update.
        reference.targetCamera = group->firstCameraObject;
      });
}

void TargetCameraUseFirst::ReactiveSys::OnEnable(TargetCameraUseFirst& marker) {
  auto* reference = marker.GetComponent<CameraReferenceObject>();
  const CameraGroup* group = FirstInstance<CameraGroup>::Object();
  // When both are missing, the message names only the CameraReferenceObject, because that is
  // tested first in the text below.
  if (!reference || !group) {
    engine::Log::Error("TargetCameraUseFirst on " + marker.name() + " needs " +
                       (reference ? "a CameraGroup in the scene" : "a CameraReferenceObject"));
    return;
  }
  reference->targetCamera = group->firstCameraObject;
}

template void engine::ComponentRegistry::Register<TargetCameraUseFirst>();
template void SystemRegistry::Register<TargetCameraUseFirst::Sys>(std::string_view);
template void SystemRegistry::Register<TargetCameraUseFirst::ReactiveSys>(std::string_view);

}  // namespace kestrune
