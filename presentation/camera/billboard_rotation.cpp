/*
 * Turns every enabled billboard to the world rotation of the game camera. The rotation is looked
 * up from the first CameraGroup through its firstCameraObject to that object's GameCameraManager,
 * so the group's update must have run before billboards follow a camera.
 */
#include "presentation/camera/billboard_rotation.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/render/camera.h"
#include "framework/system/all_instances.h"
#include "framework/system/system_registration.h"
#include "presentation/camera/camera_group.h"
#include "presentation/camera/game_camera_manager.h"

namespace kestrune {

glm::quat BillboardRotation::Sys::cameraRotation{1, 0, 0, 0};

void BillboardRotation::Sys::OnUpdate() {
  const CameraGroup* group = FirstInstance<CameraGroup>::Object();
  const engine::GameObject* cameraObject = group ? group->firstCameraObject.get() : nullptr;
  // Leaving before the assignment keeps the last known cameraRotation as well as the billboards.
  if (!cameraObject) return;
  const auto* manager = cameraObject->GetComponent<GameCameraManager>();
  const engine::Camera* camera = manager ? manager->cam.get() : nullptr;
  cameraRotation = camera ? camera->transform().rotation() : cameraObject->transform().rotation();
  ForEach<BillboardRotation>([](BillboardRotation& billboard) {
    engine::GameObject* cached = billboard.cachedTransform.get();
    engine::Transform& t = cached ? cached->transform() : billboard.transform();
    // The comparison is exact: a still camera causes no transform writes, while the smallest turn
    // is passed on.
    if (t.rotation() != cameraRotation) t.SetRotation(cameraRotation);
  });
}

void BillboardRotation::ReactiveSys::OnEnable(BillboardRotation& billboard) {
  // Replaces any earlier target, so one assigned by other code lasts until the billboard is next
  // enabled.
  billboard.cachedTransform = &billboard.gameObject();
}

template void engine::ComponentRegistry::Register<BillboardRotation>();
template void SystemRegistry::Register<BillboardRotation::Sys>(std::string_view);
template void SystemRegistry::Register<BillboardRotation::ReactiveSys>(std::string_view);

}  // namespace kestrune
