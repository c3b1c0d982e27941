#pragma once

#include "framework/system/update_system.h"
#include "scenes/values/game_scene_group.h"
#include "scenes/values/scene_finished_state.h"

namespace kestrune {

// UpdateSystems 12: a current scene that asks to be cut requests the change, and the scene
// after it in the list becomes the next one unless one is set already.
struct GameSceneGroup::RequestNextSceneSystem : SimpleSystem<GameSceneGroup> {
  void OnUpdateInstance(GameSceneGroup& group) override;
};

// UpdateSystems 13: leaves the current scene and enters the next one; with no next scene the
// level is over and the user interface's loading state loads the next engine scene.
struct GameSceneGroup::ChangeSceneSystem : SimpleSystem<GameSceneGroup> {
  void OnUpdateInstance(GameSceneGroup& group) override;
};

// UpdateSystems 359: counts a finished scene's delay down and then asks to cut it. The test
// comes before the subtraction, so a delay that reaches zero cuts one frame later.
struct SceneFinishedStateSystem_Update : UpdateSystem {
  void OnUpdate() override;
};

}  // namespace kestrune
