#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/objects/component_arena.h"

namespace kestrune::engine {

class Component;
class GameObject;

namespace detail {
// The page of nulls that every index's pages not made yet share.
extern void* const emptyIndexPage;
}  // namespace detail

// For one component type: each object's first live component that is of the type or of a
// subclass, keyed by the object's index. Finding a component on an object is two loads.
// Pages of entries are made when the first object of their range gets such a component. An
// entry names the component by its 32-bit place in the ComponentArena (a pointer where
// sanitizer builds take components from the general heap), so a walk reads 4 bytes per fetch.
class ComponentIndex {
 public:
  constexpr ComponentIndex() = default;
#if defined(KESTRUNE_HEAP_ONLY)
  using Entry = Component*;
  static Component* Decode(Entry entry) { return entry; }
#else
  using Entry = std::uint32_t;
  static Component* Decode(Entry entry) { return static_cast<Component*>(ComponentArena::Decode(entry)); }
#endif
  static constexpr std::uint32_t kPageBits = 10;

  Component* Get(std::uint32_t object) const {
    const std::uint32_t page = object >> kPageBits;
    return page < pages_.size() ? Decode(pages_[page][object & kPageMask]) : nullptr;
  }
  // Hints for a walk that will look up `object` soon: the entry, and (once the entry has
  // arrived) the component's line at `offset`. Neither changes anything. Both are inlined
  // always: the compiler takes a function that does nothing but prefetch for one without
  // effects and drops the calls to it, hints and all.
  [[gnu::always_inline]] void PrefetchEntry(std::uint32_t object) const {
    const std::uint32_t page = object >> kPageBits;
    if (page < pages_.size()) __builtin_prefetch(pages_[page] + (object & kPageMask));
  }
  [[gnu::always_inline]] void PrefetchComponent(std::uint32_t object, std::size_t offset) const {
    if (Component* c = Get(object)) __builtin_prefetch(reinterpret_cast<const char*>(c) + offset);
  }
  // Throws std::logic_error for a component outside the arena (in builds that use it). The
  // usual case, an entry on a page that exists, is inlined.
  void Set(std::uint32_t object, Component* component) {
    const std::uint32_t page = object >> kPageBits;
    if (page < pages_.size() && pages_[page] != detail::emptyIndexPage && (!component || InArena(component)))
      pages_[page][object & kPageMask] = Encode(component);
    else
      SetSlow(object, component);
  }
  // Clears the entry of an object (writing null into the shared page of nulls changes nothing).
  void Clear(std::uint32_t object) {
    const std::uint32_t page = object >> kPageBits;
    if (page < pages_.size()) pages_[page][object & kPageMask] = Entry{};
  }

 private:
  static constexpr std::uint32_t kPageMask = (1u << kPageBits) - 1;
#if defined(KESTRUNE_HEAP_ONLY)
  static bool InArena(const Component*) { return true; }
  static Entry Encode(Component* component) { return component; }
#else
  static bool InArena(const Component* component) { return ComponentArena::Contains(component); }
  static Entry Encode(Component* component) { return ComponentArena::Encode(component); }
#endif
  void SetSlow(std::uint32_t object, Component* component);
  std::vector<Entry*> pages_;  // pages not made yet share one page of nulls
};

namespace detail {
// Holds an index without ever destroying it: components still held at exit are taken out of
// their indexes while they go.
union KeptIndex {
  ComponentIndex index;
  constexpr KeptIndex() : index() {}
  constexpr ~KeptIndex() {}
};
template <class T>
constinit inline KeptIndex indexOf{};
}  // namespace detail

// The index of a type, for the whole run. Each lies at a fixed address, made before any code
// runs, so a lookup costs no call, no first-use guard and no pointer load, and a loop of lookups
// can keep the index's page table in registers.
template <class T>
ComponentIndex& ComponentIndexOf() {
  return detail::indexOf<T>.index;
}

// Small dense numbers for scene objects, reused once an object's memory is released. The table
// of objects by index lets a component reach its object from the index it keeps.
namespace ObjectIndices {
// The index of no object: a component not added to one yet has it.
inline constexpr std::uint32_t kNone = UINT32_MAX;
std::uint32_t Acquire(GameObject& object);
void Release(std::uint32_t index);
namespace detail {
// The object holding each index (null for a free one); set by the table each time it grows.
inline GameObject** objects = nullptr;
}  // namespace detail
inline GameObject& ObjectAt(std::uint32_t index) { return *detail::objects[index]; }
}  // namespace ObjectIndices

}  // namespace kestrune::engine
