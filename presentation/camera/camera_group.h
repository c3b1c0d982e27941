#pragma once

#include <vector>

#include "engine/core/objects/handle.h"
#include "framework/system/reactive_system.h"
#include "presentation/camera/camera_viewport.h"
#include "presentation/camera/game_camera_manager.h"

namespace kestrune {

// The scene's game cameras, the first being the main one. `firstCameraObject` and `viewport`
// are what other parts read as the game camera and the visible world.
class CameraGroup : public AutoSystemData<CameraGroup> {
  KESTRUNE_COMPONENT(CameraGroup, AutoSystemData<CameraGroup>)

 public:
  static void DescribeFields(engine::FieldSet<CameraGroup>& f);

  std::vector<engine::Handle<GameCameraManager>> cameraManagers;
  float paddingBetweenAutoPositionedCameras = 0;
  engine::Handle<CameraViewport> groupViewport;  // stands for all cameras together

  // Set by the group update.
  engine::Handle<engine::GameObject> firstCameraObject;
  engine::Handle<CameraViewport> viewport;  // the first camera's own with one camera, else the group's
};

struct CameraGroupUtils {
  // Gives the group viewport every camera in list order, updates its rectangle, then sets
  // firstCameraObject and viewport, and registers the first camera's audio listener transform
  // (its GameCameraAudio) as listener 0. Throws when the group has no camera or no group viewport.
  static void UpdateCameraGroup(CameraGroup& group);
  // Filled by the sound layer, which this library can't see: makes a transform virtual listener 0
  // of the audio root when one exists. None: there is no sound layer.
  static inline void (*registerListener0)(engine::GameObject& transform) = nullptr;
};

class ReactiveCameraGroupSystem : public ReactiveEnableSystem<CameraGroup> {
 public:
  void OnEnable(CameraGroup& group) override { CameraGroupUtils::UpdateCameraGroup(group); }
};

}  // namespace kestrune
