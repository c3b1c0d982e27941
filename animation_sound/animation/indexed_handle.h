#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/component_index.h"
#include "engine/core/handle.h"

namespace kestrune {

// Follows a handle to a component whose object index is known, through that type's per-type
// index: two loads and an identity check, no look in the object table. The answer is always
// the handle's own: where the index names another component (the target is not the first of
// its type on its object, is being destroyed, or the index is stale) the handle is asked.
template <class T>
[[gnu::always_inline]] inline T* FollowThroughIndex(const engine::Handle<T>& handle, std::uint32_t objectIndex) {
  const std::uint64_t id = handle.instanceId();
  if ((id >> 32) == 0) return nullptr;  // never set
  engine::Component* found = engine::ComponentIndexOf<T>().Get(objectIndex);
  if (found && found->instanceId() == id && found->alive()) return static_cast<T*>(found);
  return handle.get();
}

}  // namespace kestrune
