/*
 * Holds the scenes and the process-wide list of loaded ones. A Scene keeps its root objects and
 * passes changes of its running state down to them. SceneManager owns every listed scene, tracks
 * which one is active and maps build indices to paths, all in one shared SceneList. Unloading
 * stops a scene, destroys its objects and only then takes it off the list.
 */
#include "engine/core/scenes/scene.h"

#include <fmt/format.h>
#include <algorithm>
#include <stdexcept>

#include "engine/core/objects/game_object.h"

namespace kestrune::engine {

namespace {
// Counts up from 1 and never hands out a number twice, so 0 matches no scene.
std::uint64_t NextSceneId() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name)), buildIndex_(buildIndex), id_(NextSceneId()) {}

Scene::~Scene() {
  // A scene is deleted when it is unloaded (already empty) or when a template drops its
  // prototypes; those were never active, so their objects can go at once.
  for (GameObject* root : roots_.Members()) root->NotifyDestroy();
  // A separate loop from the one above, so every root has been notified before the first is
  // deleted.
  for (GameObject* root : roots_.TakeAll()) delete root;
}

// Setting the state it already has does nothing. The flag changes before the roots are refreshed,
// so they see the new state during the refresh.
void Scene::SetRunning(bool running) {
  if (running_ == running) return;
  running_ = running;
  roots_.ForEach([](GameObject& root) { root.RefreshHierarchy(); });
}

GameObject& Scene::GetRoot(int index) const {
  if (index < 0 || index >= rootCount())
    throw std::out_of_range(fmt::format("Root index {} out of range in scene '{}'", index, name_));
  return *roots_.At(index);
}

// Relies on DestroyImmediate taking the root off the list; otherwise the loop would not end.
void Scene::Clear() {
  while (!roots_.empty()) DestroyImmediate(*roots_.back());  // from the back: no gaps to close
}

namespace {
// Scenes are held by pointer so that the Scene references handed out stay valid when the vector
// grows.
struct SceneList {
  std::vector<std::unique_ptr<Scene>> scenes;
  Scene* active = nullptr;
  std::vector<std::string> buildList;
};
// Allocated once and never deleted, so the list can still be used by code that runs during program
// exit.
SceneList& Scenes() {
  static auto& list = *new SceneList;
  return list;
}
}  // namespace

Scene& SceneManager::CreateScene(const std::string& name, int buildIndex) {
  return AddScene(std::make_unique<Scene>(name, buildIndex));
}

Scene& SceneManager::AddScene(std::unique_ptr<Scene> added) {
  auto& list = Scenes();
  list.scenes.push_back(std::move(added));
  Scene& scene = *list.scenes.back();
  // The first scene added becomes active on its own; later ones need SetActiveScene.
  if (!list.active) list.active = &scene;
  return scene;
}

// Does nothing for a scene that isn't in the list, such as a template's prototypes.
void SceneManager::UnloadScene(Scene& scene) {
  auto& list = Scenes();
  auto it =
      std::find_if(list.scenes.begin(), list.scenes.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it == list.scenes.end()) return;
  // Stopped before it is cleared, so the objects go through the hierarchy refresh while all of
  // them still exist.
  scene.SetRunning(false);
  scene.Clear();
  // Keeps the scene alive until the function returns, after the list and the active pointer no
  // longer refer to it.
  std::unique_ptr<Scene> owned = std::move(*it);
  list.scenes.erase(it);
  // The scene that has been loaded longest takes over, or none if this was the last.
  if (list.active == &scene) list.active = list.scenes.empty() ? nullptr : list.scenes.front().get();
}

void SceneManager::UnloadAll() {
  auto& list = Scenes();
  while (!list.scenes.empty()) UnloadScene(*list.scenes.back());
}

int SceneManager::sceneCount() { return static_cast<int>(Scenes().scenes.size()); }

Scene& SceneManager::GetSceneAt(int index) {
  auto& list = Scenes();
  if (index < 0 || index >= sceneCount()) throw std::out_of_range(fmt::format("No scene at index {}", index));
  return *list.scenes[index];
}

// Names need not be unique; the scene added first wins.
Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : Scenes().scenes)
    if (s->name() == name) return s.get();
  return nullptr;
}

// Scenes outside the build list share the index -1, so asking for -1 gives the first of those
// rather than null.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (auto& s : Scenes().scenes)
    if (s->buildIndex() == buildIndex) return s.get();
  return nullptr;
}

// An id is safer to keep than a pointer across an unload: once the scene is gone the lookup gives
// null.
Scene* SceneManager::GetSceneById(std::uint64_t id) {
  for (auto& s : Scenes().scenes)
    if (s->id() == id) return s.get();
  return nullptr;
}

void SceneManager::MoveGameObjectToScene(GameObject& root, Scene& scene) { root.MoveToScene(scene); }

Scene* SceneManager::GetActiveScene() { return Scenes().active; }
// The pointer doesn't own the scene; UnloadScene replaces it when the active scene goes.
void SceneManager::SetActiveScene(Scene& scene) { Scenes().active = &scene; }

void SceneManager::SetBuildList(std::vector<std::string> paths) { Scenes().buildList = std::move(paths); }
const std::vector<std::string>& SceneManager::buildList() { return Scenes().buildList; }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Scenes().buildList.size()); }

const std::string& SceneManager::GetScenePathByBuildIndex(int buildIndex) {
  const auto& paths = Scenes().buildList;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(paths.size()))
    throw std::out_of_range(
        fmt::format("No scene with build index {} (the build list has {} scenes)", buildIndex, paths.size()));
  return paths[buildIndex];
}

// Compares the text exactly, so another spelling of the same path gives -1. If a path is listed
// twice, the first position counts.
int SceneManager::BuildIndexOf(const std::string& path) {
  const auto& paths = Scenes().buildList;
  auto it = std::find(paths.begin(), paths.end(), path);
  return it == paths.end() ? -1 : static_cast<int>(it - paths.begin());
}

void SceneManager::SendApplicationFocus(bool hasFocus) {
  // Walked by index with the size read again each turn, so a scene added by a handler can't
  // invalidate the loop, and is reached too if it is running.
  for (std::size_t i = 0; i < Scenes().scenes.size(); ++i) {
    Scene& scene = *Scenes().scenes[i];
    if (!scene.running()) continue;
    for (GameObject* root : scene.roots()) root->BroadcastFocus(hasFocus);
  }
}

// Works like SendApplicationFocus: scenes that aren't running are skipped.
void SceneManager::SendApplicationPause(bool paused) {
  for (std::size_t i = 0; i < Scenes().scenes.size(); ++i) {
    Scene& scene = *Scenes().scenes[i];
    if (!scene.running()) continue;
    for (GameObject* root : scene.roots()) root->BroadcastPause(paused);
  }
}

}  // namespace kestrune::engine
