/*
 * Prepares a camera group when it is enabled, so that others can read its first camera and visible
 * area. The managers' cameras are copied into the group viewport, whose rectangle is computed at
 * once instead of at its next system update. Since the copy is a snapshot, a later change to
 * cameraManagers needs another call of UpdateCameraGroup.
 */
#include "presentation/camera/camera_group.h"

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void CameraGroup::DescribeFields(engine::FieldSet<CameraGroup>& f) {
  f.Add("cameraManagers", &CameraGroup::cameraManagers)
      .Add("paddingBetweenAutoPositionedCameras", &CameraGroup::paddingBetweenAutoPositionedCameras, {0, 1e4})
      .Add("groupViewport", &CameraGroup::groupViewport);
}

void CameraGroupUtils::UpdateCameraGroup(CameraGroup& group) {
  if (group.cameraManagers.empty())
    throw std::runtime_error("The camera group of " + group.gameObject().name() + " lists no camera");
  CameraViewport& all = group.groupViewport.ref();
  // Cleared first, so a repeated update replaces the list instead of adding each camera twice.
  all.cameras.clear();
  for (const auto& manager : group.cameraManagers) all.cameras.push_back(manager.ref().cam);
  CameraViewportUtils::UpdateViewRect(all);

  engine::GameObject& first = group.cameraManagers[0].ref().gameObject();
  group.firstCameraObject = &first;
  group.viewport = group.cameraManagers.size() == 1 ? first.GetComponent<CameraViewport>() : &all;
  // The listener is optional and comes last: a missing hook, audio component or transform leaves
  // the group fully set up.
  if (registerListener0)
    if (const GameCameraAudio* audio = first.GetComponent<GameCameraAudio>())
      if (engine::GameObject* listener = audio->audioListenerTransform.get()) registerListener0(*listener);
}

template void engine::ComponentRegistry::Register<CameraGroup>();
template void SystemRegistry::Register<ReactiveCameraGroupSystem>(std::string_view);

}  // namespace kestrune
