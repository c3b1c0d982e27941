#pragma once

#include <cstdint>

#include "engine/core/objects/component.h"
#include "engine/core/objects/component_index.h"
#include "engine/core/objects/handle.h"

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

// A handle followed through the target kept beside it, which is refreshed from the handle when
// it is not the handle's (none, or another object). Only while the kept target's memory is
// known not to have been released (its owner checks a release count, as for CachedTarget):
// then a live object with the handle's id is the handle's target.
template <class T>
[[gnu::always_inline]] inline T* FollowKept(T*& kept, const engine::Handle<T>& handle) {
  T* target = kept;
  if (target && target->instanceId() == handle.instanceId() && target->alive()) [[likely]]
    return target;
  return kept = handle.get();
}

// A handle's target kept between frames by code that follows the handle every frame, so the
// follow reads neither the object table nor an index. The entry is right while
//  - no component that such a handle may name has had its memory released since the entry was
//    filled (its owner checks a release count for that and zeroes its entries when it moved), so
//    `target` still points at the object it was taken from, alive or destroyed; and
//  - the handle still carries the id it was taken from.
// Then the handle names `target` for as long as that is alive. A zeroed entry is right for a
// handle that was never set.
template <class T>
struct CachedTarget {
  std::uint64_t id = 0;
  T* target = nullptr;

  [[gnu::always_inline]] T* Follow(const engine::Handle<T>& handle) {
    if (id != handle.instanceId()) [[unlikely]] Fill(handle);
    return target && target->alive() ? target : nullptr;
  }
  [[gnu::noinline]] void Fill(const engine::Handle<T>& handle) {
    id = handle.instanceId();
    target = handle.get();
  }
};

}  // namespace kestrune
