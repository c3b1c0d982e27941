#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/component_index.h"
#include "engine/core/handle.h"

namespace kestrune {

// Whether the handle was ever set (it may read as none now): a test of the handle alone.
template <class T>
bool EverSet(const engine::Handle<T>& handle) {
  return (handle.instanceId() >> 32) != 0;
}

// Follows a handle to a component whose object index is known, through that type's per-type
// index: two loads and an identity check, no look in the object table. The answer is always
// the handle's own: where the index names another component (the target is not the first of
// its type on its object, is being destroyed, or the index is stale) the handle is asked.
template <class T>
[[gnu::always_inline]] inline T* FollowThroughIndex(const engine::Handle<T>& handle, std::uint32_t objectIndex) {
  if (!EverSet(handle)) return nullptr;
  const std::uint64_t id = handle.instanceId();
  // Kept here so that the follow costs no call to reach the index (lives as long as the process).
  static const engine::ComponentIndex& index = engine::ComponentIndexOf<T>();
  engine::Component* found = index.Get(objectIndex);
  if (found && found->instanceId() == id && found->alive()) return static_cast<T*>(found);
  return handle.get();
}

}  // namespace kestrune
