/*
 * Examines a loaded level scene and puts the first thing that keeps it from working into words; an
 * empty string means no problem was found. Problem asks in a fixed order: a Game, a manager that
 * belongs to the base scenes, a missing GameScene, then roots with equal sibling indices. The
 * searches go through InScene, which narrows the components of all loaded scenes to those of the
 * scene in question.
 */
#include "scenes/flow/level_scene_check.h"

#include <fmt/format.h>

#include <map>
#include <vector>

#include "engine/core/objects/find_components.h"
#include "framework/system/game.h"
#include "framework/system/sibling_index.h"
#include "scenes/flow/entry_point_manager.h"
#include "scenes/flow/scene_list.h"
#include "scenes/flow/startup_state.h"
#include "scenes/values/game_scene.h"
#include "scenes/values/game_scene_manager.h"

namespace kestrune {

namespace {

// The components of type T on the objects of one loaded scene.
template <class T>
std::vector<T*> InScene(const engine::Scene& scene) {
  std::vector<T*> found;
  engine::FindAllComponents(found);
  // The search above covers every loaded scene, so without this filter the base scenes' own
  // managers would be blamed on the level.
  std::erase_if(found, [&](const T* c) { return &c->gameObject().scene() != &scene; });
  return found;
}

// The first object of the scene holding a T, as "a T (on 'name')", or empty.
template <class T>
std::string Holds(const engine::Scene& scene) {
  const std::vector<T*> found = InScene<T>(scene);
  if (found.empty()) return {};
  return fmt::format("it holds a {} (on '{}')", T::kTypeName, found.front()->gameObject().name());
}

std::string SharedSiblingIndex(const engine::Scene& scene) {
  std::map<int, const engine::GameObject*> taken;
  for (const SiblingIndex* index : InScene<SiblingIndex>(scene)) {
    const engine::GameObject& object = index->gameObject();
    // Only roots are compared; children may repeat an index.
    if (object.parent()) continue;
    // emplace keeps the first owner of an index and reports a second one. Roots A, B and C with
    // indices 0, 1 and 1 give "its roots 'B' and 'C' share siblingIndex 1".
    const auto [at, isNew] = taken.emplace(index->siblingIndex, &object);
    if (!isNew)
      return fmt::format("its roots '{}' and '{}' share siblingIndex {}", at->second->name(), object.name(),
                         index->siblingIndex);
  }
  return {};
}

}  // namespace

std::string LevelSceneCheck::Problem(const engine::Scene& scene) {
  if (std::string game = Holds<Game>(scene); !game.empty())
    return game + ", and only the scene at build index 0 starts the game";
  // All four searches run before the loop starts, and the first hit in this order is the one
  // reported.
  for (const std::string& manager : {Holds<SceneList>(scene), Holds<StartupState>(scene),
                                     Holds<EntryPointManager>(scene), Holds<GameSceneManager>(scene)})
    if (!manager.empty()) return manager + ", of which the base scenes hold the only one";
  if (InScene<GameScene>(scene).empty()) return "it holds no GameScene";
  return SharedSiblingIndex(scene);
}

}  // namespace kestrune
