#pragma once

#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"

namespace kestrune::engine {

// Marker base of the interfaces that the event executor calls on components.
class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};

namespace ExecuteEvents {
// Calls call(handler) on every enabled component of the active target that implements I, in
// component order. Components destroyed by an earlier call are skipped. Returns whether any
// component was called.
template <class I, class F>
bool Execute(GameObject& target, F&& call);
// Whether an enabled component of the active object implements I.
template <class I>
bool CanHandle(const GameObject& target);
// The object or its nearest parent that can handle I, or null.
template <class I>
GameObject* GetEventHandler(GameObject& target);
// Executes on GetEventHandler<I>(target) and returns that object, or null when none handles it.
template <class I, class F>
GameObject* ExecuteHierarchy(GameObject& target, F&& call);
}  // namespace ExecuteEvents

namespace detail {
// Scratch lists of the executor, one per nesting level, kept so that no call allocates once warm.
std::vector<Handle<Component>>& ExecuteScratch(int depth);
inline int& ExecuteDepth() {
  static int depth = 0;
  return depth;
}
}  // namespace detail

template <class I, class F>
bool ExecuteEvents::Execute(GameObject& target, F&& call) {
  if (!target.activeInHierarchy()) return false;
  int& depth = detail::ExecuteDepth();
  std::vector<Handle<Component>>& list = detail::ExecuteScratch(depth);
  list.clear();
  for (int i = 0; i < target.componentCount(); ++i) list.emplace_back(&target.componentAt(i));
  ++depth;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth};
  bool called = false;
  for (const Handle<Component>& handle : list) {
    Component* component = handle.get();
    if (!component || !component->isActiveAndEnabled()) continue;
    // A short scan over the few components of one object.
    if (I* handler = dynamic_cast<I*>(component)) {
      call(*handler);
      called = true;
    }
  }
  return called;
}

template <class I>
bool ExecuteEvents::CanHandle(const GameObject& target) {
  if (!target.activeInHierarchy()) return false;
  for (int i = 0; i < target.componentCount(); ++i) {
    Component& component = target.componentAt(i);
    if (component.isActiveAndEnabled() && dynamic_cast<I*>(&component)) return true;
  }
  return false;
}

template <class I>
GameObject* ExecuteEvents::GetEventHandler(GameObject& target) {
  for (GameObject* o = &target; o; o = o->parent())
    if (CanHandle<I>(*o)) return o;
  return nullptr;
}

template <class I, class F>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject& target, F&& call) {
  GameObject* handler = GetEventHandler<I>(target);
  if (handler) Execute<I>(*handler, call);
  return handler;
}

}  // namespace kestrune::engine
