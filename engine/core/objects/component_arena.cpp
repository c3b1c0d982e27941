#include "engine/core/objects/component_arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>
#include <unordered_map>

namespace kestrune::engine {

namespace {
constexpr std::size_t kLargePage = std::size_t{2} << 20;
// 32-bit names in units of 8 bytes reach 32 GiB; a smaller range is tried where the system
// refuses that much address space.
constexpr std::size_t kMostReserved = std::size_t{32} << 30;
constexpr std::size_t kLeastReserved = std::size_t{64} << 20;

struct Range {
  std::byte* end = nullptr;        // of the reserved range
  std::byte* committed = nullptr;  // readable and writable below this
  std::byte* next = nullptr;       // the first byte not handed out
};

Range& TheRange() {
  static Range range;
  return range;
}

void Reserve(Range& range) {
  for (std::size_t size = kMostReserved; size >= kLeastReserved; size /= 2) {
    // Reserved without access (no memory is counted for it) and aligned to a large page.
    void* got = mmap(nullptr, size + kLargePage, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (got == MAP_FAILED) continue;
    auto start = reinterpret_cast<std::uintptr_t>(got);
    auto aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
    ComponentArena::detail::base = reinterpret_cast<std::byte*>(aligned);
    range.end = ComponentArena::detail::base + size;
    range.committed = range.next = ComponentArena::detail::base;
#if defined(MADV_HUGEPAGE)
    madvise(ComponentArena::detail::base, size, MADV_HUGEPAGE);  // a hint: fine if refused
#endif
    // Offset 0 would encode as null: hand out from the first grain on.
    range.next += ComponentArena::kGrain;
    ComponentArena::detail::taken = range.next;
    return;
  }
  throw std::bad_alloc();
}
}  // namespace

void* ComponentArena::Take(std::size_t bytes, std::size_t align) {
  Range& range = TheRange();
  if (!detail::base) Reserve(range);
  auto at = (reinterpret_cast<std::uintptr_t>(range.next) + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1);
  std::byte* place = reinterpret_cast<std::byte*>(at);
  if (bytes > static_cast<std::size_t>(range.end - place)) throw std::bad_alloc();
  std::byte* needed = place + bytes;
  if (needed > range.committed) {
    // Committed in whole large pages, so each can be backed by one.
    const auto upTo = (reinterpret_cast<std::uintptr_t>(needed) + kLargePage - 1) & ~(kLargePage - 1);
    std::byte* newEnd = std::min(reinterpret_cast<std::byte*>(upTo), range.end);
    if (mprotect(range.committed, static_cast<std::size_t>(newEnd - range.committed), PROT_READ | PROT_WRITE) != 0)
      throw std::bad_alloc();
    range.committed = newEnd;
  }
  range.next = detail::taken = needed;
  return place;
}

namespace {
std::unordered_map<std::size_t, void*>& SizedFree() {
  static auto& free = *new std::unordered_map<std::size_t, void*>;  // outlives every object
  return free;
}
constexpr std::size_t kSizedAlign = 16;
std::size_t Rounded(std::size_t bytes) { return (bytes + kSizedAlign - 1) & ~(kSizedAlign - 1); }
}  // namespace

void* ComponentArena::TakeSized(std::size_t bytes) {
  const std::size_t size = Rounded(bytes < sizeof(void*) ? sizeof(void*) : bytes);
  void*& head = SizedFree()[size];
  if (!head) return Take(size, kSizedAlign);
  void* place = head;
  head = *static_cast<void**>(place);
  return place;
}

void ComponentArena::GiveSized(void* memory, std::size_t bytes) {
  if (!memory) return;
  const std::size_t size = Rounded(bytes < sizeof(void*) ? sizeof(void*) : bytes);
  void*& head = SizedFree()[size];
  *static_cast<void**>(memory) = head;
  head = memory;
}

}  // namespace kestrune::engine
