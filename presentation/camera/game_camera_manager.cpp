/*
 * Describes the serialized fields of the components that tie game objects to cameras and
 * instantiates their registration.
 */
#include "presentation/camera/game_camera_manager.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune {

void GameCameraManager::DescribeFields(engine::FieldSet<GameCameraManager>& f) {
  // cameraId is described with the range 0 to 7; GameCameraApplyIdSystem passes it to the camera
  // as its target display.
  f.Add("cam", &GameCameraManager::cam).Add("cameraId", &GameCameraManager::cameraId, {0, 7});
}

void GameCameraAudio::DescribeFields(engine::FieldSet<GameCameraAudio>& f) {
  f.Add("audioListenerTransform", &GameCameraAudio::audioListenerTransform);
}

void CameraReferenceObject::DescribeFields(engine::FieldSet<CameraReferenceObject>& f) {
  // Beside a TargetCameraUseFirst marker, the value set here is overwritten at runtime.
  f.Add("targetCamera", &CameraReferenceObject::targetCamera);
}

template void engine::ComponentRegistry::Register<GameCameraManager>();
template void engine::ComponentRegistry::Register<CameraReferenceObject>();
template void engine::ComponentRegistry::Register<GameCameraAudio>();

}  // namespace kestrune
