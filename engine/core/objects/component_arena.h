#pragma once

#include <cstddef>
#include <cstdint>

// GCC says so with __SANITIZE_ADDRESS__, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define KESTRUNE_HEAP_ONLY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRUNE_HEAP_ONLY 1
#endif
#endif

namespace kestrune::engine {

// One reserved range of address space from which the object pools take their blocks. Anything
// placed in it is named by 32 bits (its offset in units of kGrain bytes), which halves the
// per-type index entries a walk reads, and the range asks for large pages, so a walk that jumps
// about in it misses the address translation far less often. Memory taken is kept for the run.
// Sanitizer builds don't use it: everything comes from the general heap there.
namespace ComponentArena {
inline constexpr std::size_t kGrain = 8;  // every object with a vtable is aligned to at least this

namespace detail {
// The start of the range; set once, when the first block is taken.
inline std::byte* base = nullptr;
// The first byte not handed out yet.
inline std::byte* taken = nullptr;
}  // namespace detail

// bytes of memory aligned to align (a power of two up to 4096). Throws std::bad_alloc once the
// range is used up.
void* Take(std::size_t bytes, std::size_t align);
// Memory for an object whose class has no pool of its own (a subclass that declared none),
// from a free list per size within the range; Give returns it there.
void* TakeSized(std::size_t bytes);
void GiveSized(void* memory, std::size_t bytes);
// Whether memory lies in the part of the range handed out.
inline bool Contains(const void* memory) {
  const auto* p = static_cast<const std::byte*>(memory);
  return detail::base && p >= detail::base && p < detail::taken;
}

// The 32-bit name of a place in the range (0 for null) and back.
inline std::uint32_t Encode(const void* place) {
  if (!place) return 0;
  return static_cast<std::uint32_t>(static_cast<std::size_t>(static_cast<const std::byte*>(place) - detail::base) /
                                    kGrain);
}
inline void* Decode(std::uint32_t code) {
  return code ? detail::base + static_cast<std::size_t>(code) * kGrain : nullptr;
}
}  // namespace ComponentArena

}  // namespace kestrune::engine
