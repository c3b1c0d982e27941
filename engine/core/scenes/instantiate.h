#pragma once

#include <memory>
#include <string>

#include "engine/core/files/resources.h"

namespace kestrune::engine {

class GameObject;
class Scene;

// An object tree read once from a template file and kept as a prototype that never runs.
// Instantiating it makes a deep copy.
class Template {
 public:
  static std::shared_ptr<Template> LoadAsset(const std::string& path);
  ~Template();

  const std::string& path() const { return path_; }
  const GameObject& root() const;

 private:
  std::string path_;
  std::unique_ptr<Scene> prototypes_;
};

using TemplateRef = AssetRef<Template>;

// Deep copy of an object tree: objects, transforms, active flags, layers, and each component
// with its enabled flag and authored fields. References that point inside the tree are
// remapped to the copy; others keep their target. The copy goes under parent (or to the roots
// of the given scene, else of the active scene) and starts as the source's active flag says.
GameObject& Instantiate(const GameObject& source, GameObject* parent = nullptr, Scene* scene = nullptr);
GameObject& Instantiate(const Template& source, GameObject* parent = nullptr, Scene* scene = nullptr);
// The same copy left inactive (its own active flag off), so no component of it wakes up or is
// enabled until the caller activates it; object pools make their instances this way.
GameObject& InstantiateInactive(const GameObject& source, GameObject* parent = nullptr, Scene* scene = nullptr);

}  // namespace kestrune::engine
