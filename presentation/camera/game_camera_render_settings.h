#pragma once

#include "framework/system/update_system.h"
#include "presentation/camera/game_camera_manager.h"

namespace kestrune {

// Gives each game camera the display of its cameraId, writing only when they differ (a change
// of display is not free).
class GameCameraApplyIdSystem : public SimpleSystem<GameCameraManager> {
 public:
  void OnUpdateInstance(GameCameraManager& manager) override;
};

// Keeps each game camera's opaque sort mode at no distance sort.
class GameCameraSetSortingSystem : public SimpleSystem<GameCameraManager> {
 public:
  void OnUpdateInstance(GameCameraManager& manager) override;
};

}  // namespace kestrune
