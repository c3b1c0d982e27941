#pragma once

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "presentation/camera/game_camera_tilt.h"
#include "scenes/values/scene_state_handlers.h"

namespace kestrune {

// On a game scene's root object: the camera tilt the scene is played with, set when it is
// restored (the restore resets tilt the camera first).
class SceneState_CameraTilt : public engine::Component, public ILoadSceneStateHandler {
  KESTRUNE_COMPONENT(SceneState_CameraTilt, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<SceneState_CameraTilt>& f);
  CameraTilt tilt = CameraTilt::Tilted;

  // Tilts the GameCameraTilt of the camera group's first camera; throws without one.
  void OnLoadSceneState() override;
  bool enabled() const override { return engine::Component::enabled(); }
};

}  // namespace kestrune
