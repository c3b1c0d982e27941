/*
 * Collects a scene's load and save handlers and calls the save handlers on request. The lists live
 * on the scene behind isInitialized, so a handler component that is added or activated after the
 * first Init is not picked up.
 */
#include "scenes/flow/game_scene_utils.h"

#include <fmt/format.h>

#include <stdexcept>

namespace kestrune {

void GameSceneUtils::Init(GameScene& scene) {
  if (scene.isInitialized) return;
  const engine::GameObject& object = scene.gameObject();
  scene.loadSceneStateHandlers = HandlerHelper<ILoadSceneStateHandler>(
      object, GetHandlers<ILoadSceneStateHandler>(scene), [](ILoadSceneStateHandler& h) { h.OnLoadSceneState(); });
  scene.saveSceneStateHandlers = HandlerHelper<ISaveSceneStateHandler>(
      object, GetHandlers<ISaveSceneStateHandler>(scene), [](ISaveSceneStateHandler& h) { h.OnSaveSceneState(); });
  scene.isInitialized = true;
}

void GameSceneUtils::SaveStateAndReset(GameScene& scene) {
  // Makes the call valid on a scene that was not initialised before; otherwise it returns at once.
  Init(scene);
  scene.saveSceneStateHandlers.Call();
}

GameScene& GameSceneUtils::SceneOf(engine::GameObject& sceneObject) {
  GameScene* scene = sceneObject.GetComponent<GameScene>();
  if (!scene) throw std::runtime_error(fmt::format("Object '{}' carries no GameScene", sceneObject.name()));
  return *scene;
}

}  // namespace kestrune
