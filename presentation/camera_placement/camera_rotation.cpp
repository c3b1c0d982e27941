/*
 * Turns the group's first camera to a given angle, which can be set directly or derived from the
 * scene's angle. CameraRotationFromSceneAngle writes into the SetCameraRotation on the same
 * object, and that component's system applies the angle to the camera's Rotation2D. The two
 * systems communicate only through the angle field.
 */
#include "presentation/camera_placement/camera_rotation.h"

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/require.h"
#include "presentation/camera/camera_group.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"

namespace kestrune {

void SetCameraRotation::DescribeFields(engine::FieldSet<SetCameraRotation>& f) {
  f.Add("angle", &SetCameraRotation::angle, {-1e4, 1e4});
}

void CameraRotationFromSceneAngle::DescribeFields(engine::FieldSet<CameraRotationFromSceneAngle>& f) {
  f.Add("offset", &CameraRotationFromSceneAngle::offset, {-1e4, 1e4});
}

// Every instance acts on the same first camera, so two active instances would compete for its
// rotation.
void SetCameraRotation::Sys::OnUpdateInstance(SetCameraRotation& rotation) {
  const CameraGroup* group = FirstInstance<CameraGroup>::Object();
  if (!group) throw std::runtime_error("SetCameraRotation on " + rotation.name() + " needs a CameraGroup in the scene");
  // The group's object is passed as the owner of the handle, since the group holds
  // firstCameraObject and not this component.
  engine::GameObject& camera = RequireObject(group->firstCameraObject, group->gameObject(), "firstCameraObject");
  Rotation2DUtils::ResetRotation(RequireComponent<Rotation2D>(camera, "SetCameraRotation's camera"), rotation.angle);
}

void CameraRotationFromSceneAngle::Sys::OnUpdate() {
  ForEach<CameraRotationFromSceneAngle, GameSceneReference, SetCameraRotation>(
      [](CameraRotationFromSceneAngle& source, GameSceneReference& reference, SetCameraRotation& rotation) {
        // The reference is filled by the scene-reference systems; until then there is no angle.
        const engine::GameObject* scene = reference.sceneObject.get();
        // The angle from the last successful update stays in place and is still applied.
        if (!scene) return;
        // The scene's angle is subtracted, so the camera turns against it: offset 90 with a scene
        // angle of 30 gives 60.
        rotation.angle = source.offset - SceneState_AngleUtils::GetAngle(*scene);
      });
}

template void engine::ComponentRegistry::Register<SetCameraRotation>();
template void engine::ComponentRegistry::Register<CameraRotationFromSceneAngle>();
template void SystemRegistry::Register<SetCameraRotation::Sys>(std::string_view);
template void SystemRegistry::Register<CameraRotationFromSceneAngle::Sys>(std::string_view);

}  // namespace kestrune
