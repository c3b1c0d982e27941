/*
 * Keeps a tree of scene objects, each owned by its parent's child list or its scene's root list,
 * and carries activity changes down it. Creating, reparenting, switching and destroying objects
 * all go through RefreshHierarchy, which recomputes the cached activity and tells components and
 * children only when it changed. Destruction notifies the whole subtree first, then detaches it,
 * frees its handle slots and passes the memory to BuryObject. Destroy only queues;
 * ProcessDeferredDestroys does that work later.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/scene.h"
#include "engine/platform/log.h"

namespace kestrune::engine {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {}

GameObject::~GameObject() {
  // Children and components go with their object; their slots are freed as they are deleted.
  children_.clear();
  components_.clear();
}

GameObject& GameObject::Create(std::string name, GameObject& parent) {
  std::unique_ptr<GameObject> object(new GameObject(std::move(name), *parent.scene_));
  GameObject& ref = *object;
  ref.parent_ = &parent;
  parent.children_.push_back(std::move(object));
  // Comes after parent_ is set and the object is in the list, because the refresh reads the
  // parent's state and may run notifications.
  ref.RefreshHierarchy();
  return ref;
}

GameObject& GameObject::Create(std::string name, Scene& scene) {
  std::unique_ptr<GameObject> object(new GameObject(std::move(name), scene));
  GameObject& ref = *object;
  scene.roots_.push_back(std::move(object));
  ref.RefreshHierarchy();
  return ref;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
  // A root follows scene_->running() in place of a parent, so nothing in a scene that isn't
  // running counts as active. With activeSelf_ true under an inactive parent, want is still false.
  const bool want =
      activeSelf_ && !destroying_ && (parent_ ? parent_->activeInHierarchy_ : scene_->running());
  // Children depend on this object only through activeInHierarchy_, so when it is unchanged the
  // walk can stop here.
  if (want == activeInHierarchy_) return;
  activeInHierarchy_ = want;
  // Components may add components or change activity from their notifications: walk by index
  // and let each step read the state anew.
  if (want) {
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RunAwake();
    // A separate loop, so RunAwake has been called on every component before the first is enabled.
    // It stops if a notification made the object inactive, as that nested refresh has already
    // handled the components.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) components_[i]->RefreshEnabled();
  } else {
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshEnabled();
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshHierarchy();
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() {
  return parent_ ? parent_->children_ : scene_->roots_;
}

// Takes the object out of its list and gives ownership to the caller. parent_ stays as it was, and
// the object must be in the list Siblings() picks.
std::unique_ptr<GameObject> GameObject::Detach() {
  auto& siblings = Siblings();
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  return self;
}

void GameObject::SetSceneOfSubtree(GameObject& object, Scene& scene) {
  object.scene_ = &scene;
  for (auto& child : object.children_) SetSceneOfSubtree(*child, scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf counts the object itself, so this also rejects making an object its own parent.
  // Without it the tree could become a cycle.
  if (parent && parent->IsChildOf(*this)) throw std::invalid_argument("Can't parent an object to its own child");
  const glm::vec3 position = transform_.position();
  const glm::quat rotation = transform_.rotation();
  // Must run before parent_ changes, since Siblings() uses parent_ to find the list that holds the
  // object.
  std::unique_ptr<GameObject> self = Detach();
  parent_ = parent;
  if (parent) {
    SetSceneOfSubtree(*this, *parent->scene_);
    parent->children_.push_back(std::move(self));
  } else {
    // With no new parent the object becomes a root of the scene it is already in, so the subtree's
    // scene_ needs no update.
    scene_->roots_.push_back(std::move(self));
  }
  transform_.ParentChanged();
  if (worldPositionStays) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
  }
  // Left until last, so notifications see the new parent, scene and position.
  RefreshHierarchy();
}

GameObject& GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw std::out_of_range(fmt::format("Child index {} out of range on '{}' ({} children)", index, name_, childCount()));
  return *children_[index];
}

int GameObject::GetSiblingIndex() const {
  auto& siblings = const_cast<GameObject*>(this)->Siblings();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  std::unique_ptr<GameObject> self = Detach();
  // Clamped against the list without this object. Of 4 siblings, SetAsLastSibling passes 4, Detach
  // leaves 3, and the index becomes 3: the end. Negative values become 0.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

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
  Component& c = *component;
  c.gameObject_ = this;
  c.type_ = &type;
  c.exactType_ = type.id;
  components_.push_back(std::move(component));
  // types_ runs parallel to components_: entry i describes component i, so both must be changed
  // together. It points into type.chain, so type has to outlive the component's stay here.
  types_.push_back({type.id, &type.chain});
  if (activeInHierarchy_) {
    c.RunAwake();
    c.RefreshEnabled();
  }
}

void GameObject::BroadcastFocus(bool hasFocus) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.isActiveAndEnabled()) Notify(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(hasFocus); });
  }
  // Inactive children are visited too; only the check on each component decides who is told.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->BroadcastFocus(hasFocus);
}

void GameObject::BroadcastPause(bool paused) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.isActiveAndEnabled()) Notify(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->BroadcastPause(paused);
}

// Marks the subtree as going away: disable notifications first (the object counts as inactive),
// then destroy notifications, children before their parent's components are gone.
void GameObject::NotifyDestroy() {
  destroying_ = true;
  // This one call turns off the whole subtree, since children see an inactive parent. All
  // disabling therefore precedes the first OnDestroy.
  RefreshHierarchy();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->NotifyDestroy();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroying_) continue;
    c.destroying_ = true;
    // A component that never awoke gets no OnDestroy.
    if (c.awoken_) Notify(c, "OnDestroy", [&] { c.OnDestroy(); });
  }
}

namespace {
std::vector<Handle<GameObject>>& DeferredObjects() {
  static auto& list = *new std::vector<Handle<GameObject>>;
  return list;
}
std::vector<Handle<Component>>& DeferredComponents() {
  static auto& list = *new std::vector<Handle<Component>>;
  return list;
}

// Frees the handle slots of an object, its components and its children at once.
void MarkSubtreeDestroyed(GameObject& object) {
  for (const auto& child : object.children()) MarkSubtreeDestroyed(*child);
  for (int i = 0; i < object.componentCount(); ++i) object.componentAt(i).MarkDestroyed();
  object.MarkDestroyed();
}
}  // namespace

void Destroy(GameObject& object) {
  if (object.destroyQueued_ || object.destroying_) return;
  object.destroyQueued_ = true;
  DeferredObjects().push_back(&object);
}

// A component may be queued twice; its second handle reads as none by the time it is reached.
void Destroy(Component& component) { DeferredComponents().push_back(&component); }

void DestroyImmediate(GameObject& object) {
  if (object.destroying_) return;
  object.NotifyDestroy();
  if (!object.alive()) return;  // a notification destroyed it already
  std::unique_ptr<GameObject> owned = object.Detach();
  MarkSubtreeDestroyed(*owned);
  // Handles read as none from now on; the memory waits for the end of the frame.
  BuryObject(std::move(owned));
}

void DestroyImmediate(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  component.RefreshEnabled();
  if (component.awoken_) Notify(component, "OnDestroy", [&] { component.OnDestroy(); });
  GameObject& owner = component.gameObject();
  auto& list = owner.components_;
  // Searched only after the notifications, which may have changed the list.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it == list.end()) return;
  // Uses the iterator's position, so it has to come before list.erase invalidates it.
  owner.types_.erase(owner.types_.begin() + (it - list.begin()));
  std::unique_ptr<Component> owned = std::move(*it);
  list.erase(it);
  owned->MarkDestroyed();
  BuryObject(std::move(owned));
}

void ProcessDeferredDestroys() {
  // Destroying can mark more; those join the lists and are taken in the same pass. The lists
  // keep their storage, so a frame with destructions allocates nothing here.
  auto& components = DeferredComponents();
  auto& objects = DeferredObjects();
  for (std::size_t c = 0, o = 0; c < components.size() || o < objects.size();) {
    for (; c < components.size(); ++c)
      if (Component* component = components[c].get()) DestroyImmediate(*component);
    // Stops as soon as a new component is queued, so components go first. With 1 component and 2
    // objects, if destroying the first object queues a component, c is 1 of 2 and the outer loop
    // takes it before the second object.
    for (; o < objects.size() && c == components.size(); ++o)
      if (GameObject* object = objects[o].get()) DestroyImmediate(*object);
  }
  components.clear();
  objects.clear();
}

}  // namespace kestrune::engine
