#pragma once

#include <cstddef>
#include <new>

#include "engine/core/objects/component_arena.h"

namespace kestrune::engine {

// Storage for the objects of one class: they are carved out of blocks of many, so objects made
// one after another lie side by side and a walk over them reads memory in order. Freed places
// are reused first; the memory of a block is kept for the whole run. Blocks come from the
// ComponentArena; an object of a subclass that did not declare a pool of its own (its size
// differs) takes a place of its size there. Sanitizer builds always use the general heap, so
// use-after-free is still caught.
template <class T>
class TypePool {
 public:
  static void* Allocate(std::size_t size) {
#if defined(KESTRUNE_HEAP_ONLY)
    return ::operator new(size);
#else
    if (size != sizeof(T)) return ComponentArena::TakeSized(size);
    if (!free_) Grow();
    Place* place = free_;
    free_ = place->next;
    return place;
#endif
  }

  static void Free(void* memory, std::size_t size) {
#if defined(KESTRUNE_HEAP_ONLY)
    (void)size;
    ::operator delete(memory);
#else
    if (size != sizeof(T)) return ComponentArena::GiveSized(memory, size);
    Place* place = static_cast<Place*>(memory);
    place->next = free_;
    free_ = place;
#endif
  }

 private:
  union Place {
    Place* next;
    alignas(T) unsigned char bytes[sizeof(T)];
  };

  // Blocks grow from 16 places to 1024, so a class with few objects costs little.
  static void Grow() {
    const std::size_t count = blockSize_;
    if (blockSize_ < 1024) blockSize_ *= 2;
    Place* block = static_cast<Place*>(ComponentArena::Take(count * sizeof(Place), alignof(Place)));
    // Linked so the lowest address is handed out first.
    for (std::size_t i = count; i-- > 0;) {
      block[i].next = free_;
      free_ = &block[i];
    }
  }

  // Plain statics (constant-initialised, nothing to destroy): they outlive every object, also at
  // exit, and reaching them costs no first-use guard.
  static inline Place* free_ = nullptr;
  static inline std::size_t blockSize_ = 16;
};

}  // namespace kestrune::engine
