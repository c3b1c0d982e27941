/*
 * Pushes per-camera render settings from each GameCameraManager to its engine camera, with both
 * systems reaching the camera through one checked lookup.
 */
#include "presentation/camera/game_camera_render_settings.h"

#include <stdexcept>

#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"

namespace kestrune {

namespace {
// Turns an empty handle into an exception naming the object, so callers can use the reference
// without a null test.
engine::Camera& CameraOf(const GameCameraManager& manager) {
  if (engine::Camera* camera = manager.cam.get()) return *camera;
  throw std::runtime_error("GameCameraManager on " + manager.name() + " names no camera");
}
}  // namespace

void GameCameraApplyIdSystem::OnUpdateInstance(GameCameraManager& manager) {
  engine::Camera& camera = CameraOf(manager);
  if (camera.targetDisplay() != manager.cameraId) camera.SetTargetDisplay(manager.cameraId);
}

void GameCameraSetSortingSystem::OnUpdateInstance(GameCameraManager& manager) {
  // Written at each update without comparing, so a different mode set elsewhere lasts only until
  // the next run.
  CameraOf(manager).opaqueSortMode = engine::OpaqueSortMode::NoDistanceSort;
}

template void SystemRegistry::Register<GameCameraApplyIdSystem>(std::string_view);
template void SystemRegistry::Register<GameCameraSetSortingSystem>(std::string_view);

}  // namespace kestrune
