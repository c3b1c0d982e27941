#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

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

}  // namespace kestrune::engine
