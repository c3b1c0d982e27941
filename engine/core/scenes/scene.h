#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/ordered_list.h"

namespace kestrune::engine {

class GameObject;
// Where an object stands among its siblings (for OrderedList).
std::uint32_t& ListPosition(GameObject& object);

// A loaded scene: a name, its place in the build list (-1 when it has none) and its root
// objects in order. Objects of a scene are active in the hierarchy only while it runs: a scene
// being built from a file, or one that holds template prototypes, never runs.
class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // A number no other scene of this run has, so a scene that is gone is never mistaken for a
  // new one made at the same address.
  std::uint64_t id() const { return id_; }
  const std::string& path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }
  bool running() const { return running_; }
  // Starting a scene activates its roots in order (awake and enable notifications follow).
  void SetRunning(bool running);

  int rootCount() const { return static_cast<int>(roots_.size()); }
  GameObject& GetRoot(int index) const;
  // The roots in order, for `for (GameObject* root : scene.roots())`.
  OrderedList<GameObject>::Range roots() const { return roots_.Members(); }
  // Destroys every object of the scene at once.
  void Clear();

 private:
  friend class GameObject;
  std::string name_;
  std::string path_;
  int buildIndex_;
  std::uint64_t id_;
  bool running_ = false;
  mutable OrderedList<GameObject> roots_;  // owned
};

// The scenes that exist, in load order, and the active one (where new objects go).
namespace SceneManager {
Scene& CreateScene(const std::string& name, int buildIndex = -1);
// Takes in a scene built elsewhere (the scene loader builds a file aside and adds it complete).
Scene& AddScene(std::unique_ptr<Scene> scene);
// Destroys the scene's objects and removes it.
void UnloadScene(Scene& scene);
// Unloads every scene; tests call it between cases.
void UnloadAll();
int sceneCount();
Scene& GetSceneAt(int index);
Scene* GetSceneByName(const std::string& name);
Scene* GetSceneByBuildIndex(int buildIndex);
// The loaded scene with this id, or null once it is unloaded.
Scene* GetSceneById(std::uint64_t id);
// Moves a root object, with its children, to the end of another scene's roots; it is active
// there as that scene runs. Throws for an object that has a parent.
void MoveGameObjectToScene(GameObject& root, Scene& scene);
Scene* GetActiveScene();
void SetActiveScene(Scene& scene);
// The build list: scene file paths (relative to the asset folder) whose positions are their
// build indices.
void SetBuildList(std::vector<std::string> paths);
const std::vector<std::string>& buildList();
int sceneCountInBuildSettings();
int BuildIndexOf(const std::string& path);
// The path of a build index; throws for an index outside the build list.
const std::string& GetScenePathByBuildIndex(int buildIndex);
// Focus and pause notifications go to every component of every running scene.
void SendApplicationFocus(bool hasFocus);
void SendApplicationPause(bool paused);
}  // namespace SceneManager

}  // namespace kestrune::engine
