/*
 * Makes deep copies of object trees, from live objects or from a Template's prototype. Copy works
 * in two passes: CopyTree first builds all objects and components and records which copy belongs
 * to which source, then the fields are copied with that record at hand. The split lets a reference
 * to any part of the tree be remapped, even to a part built later. The new root stays inactive
 * through both passes and gets its final active flag at the end.
 */
#include "engine/core/scenes/instantiate.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"

namespace kestrune::engine {

// Reads the file into a private scene. A "template" key is accepted, but its value isn't used
// here.
std::shared_ptr<Template> Template::LoadAsset(const std::string& path) {
  nlohmann::json file = SceneFile::Parse(path);
  LoadContext ctx(path);
  if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array() ||
      file["objects"].size() != 1)
    ctx.Fail("a template file holds exactly one root object in \"objects\"");
  for (auto it = file.begin(); it != file.end(); ++it)
    if (it.key() != "template" && it.key() != "objects") ctx.Fail(fmt::format("unknown key '{}'", it.key()));
  auto result = std::make_shared<Template>();
  result->path_ = path;
  // Made directly rather than through SceneManager, so scene lookups don't find it and UnloadAll
  // doesn't remove it. SetRunning is never called on it, which keeps the prototype asleep.
  result->prototypes_ = std::make_unique<Scene>(path, -1);
  SceneFile::BuildObjects(file["objects"], *result->prototypes_, ctx);
  return result;
}

// Defined here because the header only forward-declares Scene, and deleting the prototypes needs
// the complete type.
Template::~Template() = default;

// Index 0 exists because LoadAsset insists on exactly one root.
const GameObject& Template::root() const { return prototypes_->GetRoot(0); }

namespace {

struct Pair {
  const GameObject* source;
  GameObject* copy;
};

// First pass, parents before children. It copies everything except the authored fields, and leaves
// the active flag of the tree's top object to Copy.
void CopyTree(const GameObject& source, GameObject& copy, CloneContext& ctx, std::vector<Pair>& pairs) {
  copy.SetLayer(source.layer());
  copy.transform().SetLocalPosition(source.transform().localPosition());
  copy.transform().SetLocalRotation(source.transform().localRotation());
  copy.transform().SetLocalScale(source.transform().localScale());
  ctx.MapObject(&source, &copy);
  pairs.push_back({&source, &copy});
  for (int i = 0; i < source.componentCount(); ++i) {
    const Component& c = source.componentAt(i);
    // The field pass in Copy must skip the same components, since it matches source and copy by
    // counting the live ones.
    if (!c.alive()) continue;
    const ComponentTypeInfo& type = c.type();
    if (!type.create)
      throw std::logic_error(fmt::format("Can't copy a {}: it has no default constructor", type.name));
    Component& made = copy.AddComponent(type.create(), type);
    made.SetEnabled(c.enabled());
    ctx.MapComponent(&c, &made);
  }
  // Only the children there now: the copy may be going below the source itself.
  const int childCount = source.childCount();
  for (int i = 0; i < childCount; ++i) {
    const GameObject& child = source.GetChild(i);
    GameObject& childCopy = GameObject::Create(child.name(), copy);
    childCopy.SetActive(child.activeSelf());
    CopyTree(child, childCopy, ctx, pairs);
  }
}

// A given parent decides where the copy goes, even if a scene is passed too. Without a parent it
// becomes a root of the given scene, or of the active one.
GameObject& Copy(const GameObject& source, GameObject* parent, Scene* scene, bool active) {
  if (!scene) scene = parent ? &parent->scene() : SceneManager::GetActiveScene();
  if (!scene) throw std::runtime_error("Instantiate needs a scene, and none is loaded");
  // A copy placed inside its source would be copied again while the source is walked, for ever.
  if (parent && parent->IsChildOf(source))
    throw std::invalid_argument(
        fmt::format("Can't instantiate '{}' under '{}', which is part of it", source.name(), parent->name()));
  // The copy is built inactive and started at the end, so its components wake up complete.
  GameObject& root =
      parent ? GameObject::Create(source.name(), *parent) : GameObject::Create(source.name(), *scene);
  root.SetActive(false);
  CloneContext ctx;
  std::vector<Pair> pairs;
  CopyTree(source, root, ctx, pairs);
  for (const Pair& p : pairs) {
    // Counts live components only. If the source has three and the second is dead, the third has
    // index 2 there but index 1 in the copy.
    int made = 0;
    for (int i = 0; i < p.source->componentCount(); ++i) {
      const Component& c = p.source->componentAt(i);
      if (!c.alive()) continue;
      Component& target = p.copy->componentAt(made++);
      const ComponentTypeInfo& type = c.type();
      // The conversion takes a non-const pointer; the result is held as const again, so the source
      // is only read.
      const void* from = type.toSelf(const_cast<Component*>(&c));
      void* to = type.toSelf(&target);
      for (const FieldInfo& field : type.fields()) field.copy(from, to, ctx);
    }
  }
  root.SetActive(active);
  return root;
}
}  // namespace

// Uses the source's own flag, not its parents', so an active object below an inactive parent gives
// a copy with its flag on.
GameObject& Instantiate(const GameObject& source, GameObject* parent, Scene* scene) {
  return Copy(source, parent, scene, source.activeSelf());
}

GameObject& InstantiateInactive(const GameObject& source, GameObject* parent, Scene* scene) {
  return Copy(source, parent, scene, false);
}

GameObject& Instantiate(const Template& source, GameObject* parent, Scene* scene) {
  return Instantiate(source.root(), parent, scene);
}

}  // namespace kestrune::engine
