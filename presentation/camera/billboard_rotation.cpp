#include "presentation/camera/billboard_rotation.h"

#include "engine/core/component_registration.h"
#include "engine/core/game_object.h"
#include "framework/system/all_instances.h"
#include "framework/system/system_registration.h"
#include "presentation/camera/camera_group.h"

namespace kestrune {

void BillboardRotation::Sys::OnUpdate() {
  const CameraGroup* group = FirstInstance<CameraGroup>::Object();
  const engine::GameObject* camera = group ? group->firstCameraObject.get() : nullptr;
  if (!camera) return;
  const glm::quat rotation = camera->transform().rotation();
  ForEach<BillboardRotation>([&rotation](BillboardRotation& billboard) {
    engine::Transform& t = billboard.transform();
    if (t.rotation() != rotation) t.SetRotation(rotation);
  });
}

template void engine::ComponentRegistry::Register<BillboardRotation>();
template void SystemRegistry::Register<BillboardRotation::Sys>(std::string_view);

}  // namespace kestrune
