#include "engine/core/objects/game_object.h"

#include <fmt/format.h>
#include <algorithm>
#include <stdexcept>

#include "engine/core/objects/append.h"
#include "engine/core/objects/kept.h"
#include "engine/core/objects/link_epoch.h"
#include "engine/core/objects/main_thread.h"
#include "engine/core/scenes/scene.h"
#include "engine/platform/log.h"

namespace kestrune::engine {

GameObject::GameObject(std::string name, Scene& scene)
    : index_(ObjectIndices::Acquire(*this)), name_(std::move(name)), scene_(&scene) {
  ObjectTable::SetObjectIndex(slot(), index_);
}

std::uint32_t& ListPosition(GameObject& object) { return object.listPosition_; }

GameObject::~GameObject() {
  // Children and components go with their object; their slots are freed as they are deleted.
  if (!children_.empty())
    for (GameObject* child : children_.TakeAll()) delete child;
  for (Component* component : components_.TakeAll()) {
    if (!component->destroying_) Unindex(*component);  // a destroyed one was unindexed then
    delete component;
  }
  ObjectIndices::Release(index_);
}

GameObject& GameObject::Create(std::string name, GameObject& parent) {
  AssertMainThread("GameObject::Create");
  GameObject& object = *new GameObject(std::move(name), *parent.scene_);
  object.parent_ = &parent;
  parent.children_.PushBack(&object);
  BumpHierarchyEpoch();
  object.RefreshHierarchy();
  return object;
}

GameObject& GameObject::Create(std::string name, Scene& scene) {
  AssertMainThread("GameObject::Create");
  GameObject& object = *new GameObject(std::move(name), scene);
  scene.roots_.PushBack(&object);
  BumpHierarchyEpoch();
  object.RefreshHierarchy();
  return object;
}

void GameObject::SetActive(bool active) {
  AssertMainThread("GameObject::SetActive");
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
  const bool want =
      activeSelf_ && !destroying_ && (parent_ ? parent_->activeInHierarchy_ : scene_->running());
  if (want == activeInHierarchy_) return;
  activeInHierarchy_ = want;
  // Notifications may add, destroy or (de)activate anything: the walks skip members removed
  // meanwhile, visit ones added, and each step reads the state anew.
  if (want) {
    components_.ForEach([](Component& c) { c.RunAwake(); });
    components_.ForEach([this](Component& c) {
      if (activeInHierarchy_) c.RefreshEnabled();
    });
  } else {
    components_.ForEach([](Component& c) { c.RefreshEnabled(); });
  }
  children_.ForEach([](GameObject& child) { child.RefreshHierarchy(); });
}

OrderedList<GameObject>& GameObject::Siblings() const {
  return parent_ ? parent_->children_ : scene_->roots_;
}

void GameObject::Detach() {
  Siblings().Remove(this);
  BumpHierarchyEpoch();
}

void GameObject::SetSceneOfSubtree(GameObject& object, Scene& scene) {
  object.scene_ = &scene;
  object.children_.ForEach([&](GameObject& child) { SetSceneOfSubtree(child, scene); });
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this))
    throw std::invalid_argument("Can't parent an object to its own child");
  const glm::vec3 position = transform_.position();
  const glm::quat rotation = transform_.rotation();
  Detach();
  parent_ = parent;
  if (parent) {
    SetSceneOfSubtree(*this, *parent->scene_);
    parent->children_.PushBack(this);
  } else {
    scene_->roots_.PushBack(this);
  }
  transform_.ParentChanged();
  if (worldPositionStays) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
  }
  RefreshHierarchy();
}

void GameObject::MoveToScene(Scene& scene) {
  AssertMainThread("GameObject::MoveToScene");
  if (parent_)
    throw std::invalid_argument(
        fmt::format("Can't move '{}' to scene '{}': only a root object moves to another scene", name_, scene.name()));
  if (&scene == scene_) return;
  Detach();
  SetSceneOfSubtree(*this, scene);
  scene.roots_.PushBack(this);
  RefreshHierarchy();
}

GameObject& GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw std::out_of_range(
        fmt::format("Child index {} out of range on '{}' ({} children)", index, name_, childCount()));
  return *children_.At(index);
}

int GameObject::GetSiblingIndex() const { return Siblings().IndexOf(*this); }

void GameObject::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  siblings.Remove(this);
  siblings.Insert(std::clamp(index, 0, siblings.size()), this);
  BumpHierarchyEpoch();
}

void GameObject::SetAsLastSibling() {
  auto& siblings = Siblings();
  if (siblings.back() == this) return;
  siblings.Remove(this);
  siblings.PushBack(this);
  BumpHierarchyEpoch();
}

bool GameObject::IsChildOf(const GameObject& other) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, const ComponentTypeInfo& type) {
  Component& ref = *component;
  Attach(std::move(component), type);
  return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentTypeInfo& type) {
  AssertMainThread("GameObject::AddComponent");
  Component& c = *component.release();
  BumpLinkEpoch();
  c.exactType_ = static_cast<std::uint16_t>(type.id);  // recorded with its type: fits
  c.hasStart_ = type.hasStart;
  c.objectIndex_ = index_;
  // Without other components the object has no entry in any index: nothing to look up.
  const bool first = components_.empty();
  components_.PushBack(&c);
  // Index under its own type and every base but Component itself (found by a walk instead).
  for (ComponentIndex* byType : type.indexes) {
    if (!first && byType->Get(index_))
      sharedTypes_ = true;
    else
      byType->Set(index_, &c);
  }
  if (activeInHierarchy_) {
    if (type.hasAwake)
      c.RunAwake();
    else
      c.awoken_ = true;  // Component's Awake does nothing: nothing to call
    c.RefreshEnabled();
  }
}

void GameObject::Unindex(Component& c) {
  BumpLinkEpoch();
  const ComponentTypeInfo& type = c.type();
  if (!sharedTypes_) {
    // No other component shares a type with c: c holds every entry of its types.
    for (ComponentIndex* byType : type.indexes) byType->Clear(index_);
    return;
  }
  // A call of its own, so the usual path above saves no registers for it.
  [this, &c, &type]() __attribute__((noinline)) {
    for (std::size_t k = 0; k < type.indexes.size(); ++k) {
      ComponentIndex& byType = *type.indexes[k];
      if (byType.Get(index_) != &c) continue;
      // The first later one still in place that also is of this type takes over.
      Component* next = nullptr;
      const int from = components_.IndexOf(c) + 1;
      for (int i = from; i < components_.size() && !next; ++i) {
        Component* other = components_.At(i);
        if (!other->destroying_ && other->IsA(type.chain[k])) next = other;
      }
      byType.Set(index_, next);
    }
  }();
}

void GameObject::BroadcastFocus(bool hasFocus) {
  components_.ForEach([&](Component& c) {
    if (c.isActiveAndEnabled()) Notify(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(hasFocus); });
  });
  children_.ForEach([&](GameObject& child) { child.BroadcastFocus(hasFocus); });
}

void GameObject::BroadcastPause(bool paused) {
  components_.ForEach([&](Component& c) {
    if (c.isActiveAndEnabled()) Notify(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
  });
  children_.ForEach([&](GameObject& child) { child.BroadcastPause(paused); });
}

// Marks the subtree as going away: disable notifications first (the object counts as inactive),
// then destroy notifications, children before their parent's components are gone.
void GameObject::NotifyDestroy() {
  destroying_ = true;
  RefreshHierarchy();
  children_.ForEach([](GameObject& child) { child.NotifyDestroy(); });
  components_.ForEach([this](Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    Unindex(c);
    if (c.awoken_ && c.type().hasOnDestroy) Notify(c, "OnDestroy", [&] { c.OnDestroy(); });
  });
}

namespace {
constinit Kept<std::vector<Handle<GameObject>>> g_deferredObjects;
constinit Kept<std::vector<Handle<Component>>> g_deferredComponents;
std::vector<Handle<GameObject>>& DeferredObjects() { return g_deferredObjects.value; }
std::vector<Handle<Component>>& DeferredComponents() { return g_deferredComponents.value; }
}  // namespace

// Frees the handle slots of an object, its components and its children at once. No call here
// changes a list, so the members are read in place.
void GameObject::MarkSubtreeDestroyed() {
  children_.ForEachInPlace([](GameObject& child) { child.MarkSubtreeDestroyed(); });
  components_.ForEachInPlace([](Component& c) { c.MarkDestroyed(); });
  MarkDestroyed();
}

void Destroy(GameObject& object) {
  AssertMainThread("Destroy");
  if (object.destroyQueued_ || object.destroying_) return;
  object.destroyQueued_ = true;
  Append(DeferredObjects(), Handle<GameObject>(&object));
}

void Destroy(Component& component) {
  AssertMainThread("Destroy");
  Append(DeferredComponents(), Handle<Component>(&component));
}

void DestroyImmediate(GameObject& object) {
  AssertMainThread("DestroyImmediate");
  if (object.destroying_) return;
  object.NotifyDestroy();
  if (!object.alive()) return;  // a notification destroyed it already
  object.Detach();
  object.MarkSubtreeDestroyed();
  // Handles read as none from now on; the memory waits for the end of the frame.
  BuryObject(std::unique_ptr<Object>(&object));
}

void DestroyImmediate(Component& component) {
  AssertMainThread("DestroyImmediate");
  if (component.destroying_) return;
  component.destroying_ = true;
  GameObject& owner = component.gameObject();
  owner.Unindex(component);
  component.RefreshEnabled();
  if (component.awoken_ && component.type().hasOnDestroy)
    Notify(component, "OnDestroy", [&] { component.OnDestroy(); });
  if (!component.alive()) return;
  owner.components_.Remove(&component);
  component.MarkDestroyed();
  BuryObject(std::unique_ptr<Object>(&component));
}

void ProcessDeferredDestroys() {
  // Destroying can mark more; those join the lists and are taken in the same pass. The lists
  // keep their storage, so a frame with destructions allocates nothing here.
  auto& components = DeferredComponents();
  auto& objects = DeferredObjects();
  for (std::size_t c = 0, o = 0; c < components.size() || o < objects.size();) {
    for (; c < components.size(); ++c)
      if (Component* component = components[c].get()) DestroyImmediate(*component);
    for (; o < objects.size() && c == components.size(); ++o)
      if (GameObject* object = objects[o].get()) DestroyImmediate(*object);
  }
  components.clear();
  objects.clear();
}

}  // namespace kestrune::engine
