#include "engine/core/component_index.h"

#if !defined(KESTRUNE_HEAP_ONLY)
#include <sys/mman.h>

#include <cstdint>
#include <new>
#endif
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/component.h"

namespace kestrune::engine {

namespace {
using Entry = ComponentIndex::Entry;
constexpr std::uint32_t kPageSize = 1u << ComponentIndex::kPageBits;
Entry* EmptyPage() {
  static Entry empty[kPageSize] = {};
  return empty;
}
// A page of null entries, kept for the run like the index. Outside sanitizer builds the pages
// are cut from blocks that ask for large pages, one entry page after another: a walk that looks
// objects up at random then touches a few large pages instead of a small heap page (two, where
// the heap's header pushes a page across a boundary) per 1,024 objects, and misses the address
// translation far less often. Sanitizer builds take them from the general heap.
Entry* NewPage() {
#if defined(KESTRUNE_HEAP_ONLY)
  return new Entry[kPageSize]();
#else
  constexpr std::size_t kBlock = std::size_t{2} << 20;
  constexpr std::size_t kPageBytes = kPageSize * sizeof(Entry);
  static std::byte* next = nullptr;
  static std::byte* end = nullptr;
  if (next == end) {
    // Twice the block, so that an aligned block lies within; the rest goes back.
    void* got = mmap(nullptr, 2 * kBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (got == MAP_FAILED) throw std::bad_alloc();
    auto* start = static_cast<std::byte*>(got);
    const auto at = (reinterpret_cast<std::uintptr_t>(start) + kBlock - 1) & ~(kBlock - 1);
    auto* block = reinterpret_cast<std::byte*>(at);
    if (block > start) munmap(start, static_cast<std::size_t>(block - start));
    munmap(block + kBlock, static_cast<std::size_t>(start + 2 * kBlock - (block + kBlock)));
#if defined(MADV_HUGEPAGE)
    madvise(block, kBlock, MADV_HUGEPAGE);  // a hint: fine if refused
#endif
    next = block;
    end = block + kBlock;
  }
  Entry* page = reinterpret_cast<Entry*>(next);  // zero already: fresh anonymous memory
  next += kPageBytes;
  return page;
#endif
}
Entry Encode(Component* component) {
#if defined(KESTRUNE_HEAP_ONLY)
  return component;
#else
  // Every component is made by a pool or the arena's sized places (Component's own operator
  // new), so this holds unless one was built in place somewhere else.
  if (component && !ComponentArena::Contains(component))
    throw std::logic_error(std::string("A component added to an object was not allocated by its pool: ") +
                           typeid(*component).name());
  return ComponentArena::Encode(component);
#endif
}
}  // namespace

void ComponentIndex::Set(std::uint32_t object, Component* component) {
  const Entry entry = Encode(component);
  const std::uint32_t page = object >> kPageBits;
  if (page >= pages_.size()) {
    if (!component) return;
    pages_.resize(page + 1, EmptyPage());
  }
  if (pages_[page] == EmptyPage()) {
    if (!component) return;
    pages_[page] = NewPage();
  }
  pages_[page][object & kPageMask] = entry;
}

namespace {
struct IndexPool {
  std::vector<GameObject*> objects;  // by index
  std::vector<std::uint32_t> free;
};
IndexPool& Indices() {
  static auto& pool = *new IndexPool;
  return pool;
}
}  // namespace

std::uint32_t ObjectIndices::Acquire(GameObject& object) {
  auto& pool = Indices();
  std::uint32_t index;
  if (pool.free.empty()) {
    index = static_cast<std::uint32_t>(pool.objects.size());
    pool.objects.push_back(nullptr);
    detail::objects = pool.objects.data();  // the storage may have moved
  } else {
    index = pool.free.back();
    pool.free.pop_back();
  }
  pool.objects[index] = &object;
  return index;
}

void ObjectIndices::Release(std::uint32_t index) {
  auto& pool = Indices();
  pool.objects[index] = nullptr;
  pool.free.push_back(index);
}

}  // namespace kestrune::engine
