#include "scenes/flow/game_scene_group_utils.h"

#include <stdexcept>
#include <string>

#include "engine/core/objects/game_object.h"
#include "engine/input/input_device.h"
#include "engine/platform/log.h"
#include "framework/logging/advanced_log.h"
#include "framework/system/systems_pool.h"
#include "scenes/flow/game_scene_utils.h"

namespace kestrune {

void GameSceneGroupUtils::RunGroup(std::string_view name) {
  SystemsPool* pool = SystemsPool::active;
  if (!pool) throw std::runtime_error("No game is running to run " + std::string(name));
  dynamic_cast<IUpdatableSystem&>(pool->GetOrCreateSystem(name)).OnUpdate();
}

void GameSceneGroupUtils::RestoreScene(GameScene& scene) {
  GameSceneUtils::Init(scene);
  RunGroup("BeforeSceneRestoreSystemGroup");
  scene.loadSceneStateHandlers.Call();
  RunGroup("AfterSceneRestoreSystemGroup");
  scene.gameObject().SetActive(true);
}

void GameSceneGroupUtils::LeaveCurrentScene(GameSceneGroup& group) {
  if (GameScene* scene = group.currentScene.get()) {
    if (GameSceneUtils::debug)
      engine::Log::Info(StringLogExtensions::Colored("\u2190 " + scene->gameObject().name(), {1, 0.92f, 0.016f, 1}));
    GameSceneUtils::SaveStateAndReset(*scene);
    // The water splashes of the scene would be given back here; no splash manager exists yet,
    // so there is nothing to destroy.
    RunGroup("LeaveSceneSystems");
    scene->gameObject().SetActive(false);
  }
  group.currentScene = nullptr;
}

void GameSceneGroupUtils::EnterNextScene(GameSceneGroup& group) {
  group.currentScene = group.nextScene;
  if (GameScene* scene = group.currentScene.get()) {
    if (GameSceneUtils::debug)
      engine::Log::Info(StringLogExtensions::Colored("\u2192 " + scene->gameObject().name(), {0, 1, 0, 1}));
    // Told first, so that a scripted play sets the scene's random numbers before it draws any.
    engine::Input::SceneStarted(scene->gameObject().name());
    RestoreScene(*scene);
    RunGroup("EnterSceneSystems");
  }
  group.nextScene = nullptr;
}

}  // namespace kestrune
