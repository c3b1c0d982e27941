#pragma once

#include <cstdint>

// Two counters that let a cache of links between objects be used without checking each link.
// LinkEpoch goes up whenever a kept link may have stopped holding: an object or component
// destroyed or added, a slot given another content, a pooled object handed out or taken back, a
// character's representation swapped. HierarchyEpoch goes up whenever an object is made, moved
// to another parent or scene, or reordered among its siblings. A cache built at one value of its
// counter stays true while the counter keeps that value; at any other value it is built again.
// Both start at 1, so a cache that starts at 0 is built on first use.

namespace kestrune::engine {

namespace detail {
inline std::uint64_t linkEpoch = 1;
inline std::uint64_t hierarchyEpoch = 1;
}  // namespace detail

inline std::uint64_t LinkEpoch() { return detail::linkEpoch; }
inline void BumpLinkEpoch() { ++detail::linkEpoch; }
inline std::uint64_t HierarchyEpoch() { return detail::hierarchyEpoch; }
inline void BumpHierarchyEpoch() { ++detail::hierarchyEpoch; }

}  // namespace kestrune::engine
