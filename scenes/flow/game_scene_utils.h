#pragma once

#include <vector>

#include "engine/core/objects/game_object.h"
#include "scenes/values/game_scene.h"

namespace kestrune {

struct GameSceneUtils {
  // Extra log lines of the scene chain; off unless a developer switches it on.
  static inline bool debug = false;

  // Collects the scene's load and save handlers once; later calls do nothing.
  static void Init(GameScene& scene);
  // Init, then every enabled save handler (it resets nothing itself).
  static void SaveStateAndReset(GameScene& scene);
  // Every component of kind T on the scene object and, depth first, on its descendants that
  // are active in the hierarchy; the scene object itself is always searched.
  template <class T>
  static std::vector<T*> GetHandlers(const GameScene& scene);
  // The scene's game scene, or a clear error naming the object when it carries none.
  static GameScene& SceneOf(engine::GameObject& sceneObject);
};

namespace detail {
template <class T>
void CollectHandlers(const engine::GameObject& object, std::vector<T*>& out) {
  for (int i = 0; i < object.componentCount(); ++i)
    if (T* handler = dynamic_cast<T*>(&object.componentAt(i))) out.push_back(handler);
  for (engine::GameObject* child : object.children())
    if (child->activeInHierarchy()) CollectHandlers(*child, out);
}
}  // namespace detail

template <class T>
std::vector<T*> GameSceneUtils::GetHandlers(const GameScene& scene) {
  std::vector<T*> handlers;
  detail::CollectHandlers(scene.gameObject(), handlers);
  return handlers;
}

}  // namespace kestrune
