#pragma once

#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"

namespace kestrune::engine {

namespace detail {
template <class T>
void CollectComponents(const GameObject& object, std::vector<T*>& out) {
  object.GetComponents<T>(out);
  for (GameObject* child : object.children()) CollectComponents(*child, out);
}
}  // namespace detail

// Clears out and fills it with every component that is a T in every loaded scene, on inactive
// objects and disabled ones too: scenes in load order, each object before its children, roots
// and children in order. Scenes still being built are not loaded yet and are not searched.
template <class T>
void FindAllComponents(std::vector<T*>& out) {
  out.clear();
  for (int i = 0; i < SceneManager::sceneCount(); ++i)
    for (GameObject* root : SceneManager::GetSceneAt(i).roots()) detail::CollectComponents(*root, out);
}

}  // namespace kestrune::engine
