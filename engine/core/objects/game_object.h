#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/objects/component_index.h"
#include "engine/core/objects/component_type.h"
#include "engine/core/objects/ordered_list.h"
#include "engine/core/objects/transform.h"

namespace kestrune::engine {

class Scene;

// A scene object: a name, an own active flag, a layer, a transform, ordered children and
// components. It is active in the hierarchy when it and all its parents are active and its
// scene is running.
class GameObject : public Object {
 public:
  static void* operator new(std::size_t size) { return TypePool<GameObject>::Allocate(size); }
  static void operator delete(void* memory, std::size_t size) { TypePool<GameObject>::Free(memory, size); }

  // Makes an object at the end of the parent's children, or of the scene's roots.
  static GameObject& Create(std::string name, GameObject& parent);
  static GameObject& Create(std::string name, Scene& scene);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    layer_ = layer;
    transform_.TouchForPhysics();  // colliders refilter
  }
  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  // Moves the object under a new parent (null: to its scene's roots), at the end of the children.
  // With worldPositionStays the world position and rotation are kept.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // Moves a root object and its children to the end of another scene's roots. Throws for an
  // object with a parent (it moves with its root).
  void MoveToScene(Scene& scene);
  int childCount() const { return children_.size(); }
  GameObject& GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // True when this object is other or lies below it.
  bool IsChildOf(const GameObject& other) const;
  // The children in order, for `for (GameObject* child : object.children())`; children destroyed
  // during the loop are skipped, ones added at the end are visited.
  OrderedList<GameObject>::Range children() const { return children_.Members(); }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), ComponentTypeOf<T>());
    return ref;
  }
  // Adds a component made elsewhere (the scene loader), of the given exact type.
  Component& AddComponent(std::unique_ptr<Component> component, const ComponentTypeInfo& type);

  // The first component that is a T (its class or a subclass); destroyed ones are skipped.
  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_same_v<T, Component>) {
      for (Component* c : components_.Members())
        if (!c->destroying_) return c;
      return nullptr;
    } else {
      return static_cast<T*>(ComponentIndexOf<T>().Get(index_));
    }
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    const TypeId id = typeIdOf<T>();
    for (Component* c : components_.Members())
      if (c->IsA(id) && !c->destroying_) out.push_back(static_cast<T*>(c));
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  int componentCount() const { return components_.size(); }
  Component& componentAt(int index) const { return *components_.At(index); }
  // Dense number of the object, reused after its memory is released; keys component lookup.
  std::uint32_t index() const { return index_; }

  // Sends the focus or pause notification to every component of this object and its children.
  void BroadcastFocus(bool hasFocus);
  void BroadcastPause(bool paused);

 private:
  friend class Scene;
  friend class Component;
  friend void Destroy(GameObject&);
  friend void DestroyImmediate(GameObject&);
  friend void DestroyImmediate(Component&);
  friend std::uint32_t& ListPosition(GameObject& object);
  GameObject(std::string name, Scene& scene);
  void Attach(std::unique_ptr<Component> component, const ComponentTypeInfo& type);
  void RefreshHierarchy();
  void NotifyDestroy();
  void MarkSubtreeDestroyed();
  // Takes the object out of its parent's children or its scene's roots.
  void Detach();
  OrderedList<GameObject>& Siblings() const;
  static void SetSceneOfSubtree(GameObject& object, Scene& scene);
  // Stops finding c by type: it is going away.
  void Unindex(Component& c);

  // First, so it shares the object's first cache line with its handle slot fields.
  std::uint32_t index_;
  std::string name_;
  Scene* scene_;
  GameObject* parent_ = nullptr;
  Transform transform_{*this};
  std::uint32_t listPosition_ = 0;  // place among its siblings
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  bool destroyQueued_ = false;
  // Two components share a type (a common base): removing one must look for the other.
  bool sharedTypes_ = false;
  int layer_ = 0;
  // Both lists own their members (deleted with the object).
  mutable OrderedList<GameObject> children_;
  mutable OrderedList<Component> components_;
};

template <class T>
T* Component::GetComponent() const {
  if constexpr (std::is_same_v<T, Component>)
    return gameObject().GetComponent<T>();
  else
    return static_cast<T*>(ComponentIndexOf<T>().Get(objectIndex_));
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (GameObject* child : children_.Members())
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* found = o->GetComponent<T>()) return found;
  return nullptr;
}

// Destruction. Destroy marks the target and carries it out at the end of the frame;
// DestroyImmediate does it now: disable notifications, destroy notifications, then the target
// leaves the tree and its handles read as none.
void Destroy(GameObject& object);
void Destroy(Component& component);
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);
// Carries out the destructions marked so far; the player loop calls it at the end of a frame.
void ProcessDeferredDestroys();

}  // namespace kestrune::engine
