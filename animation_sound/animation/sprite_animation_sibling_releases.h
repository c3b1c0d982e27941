#pragma once

#include <cstdint>

namespace kestrune {

// How many of the components a player follows every frame (its rendering, movement, audio,
// direction and event siblings) have been released, their memory given back; each adds one as
// it goes. A player's cached siblings are right only at the count they were taken at. It only
// grows and is never reset: a cache taken before a reset would read as right again.
struct SpriteAnimationSiblingReleases {
  static inline std::uint64_t count = 1;  // a cache at 0 was never filled
};

}  // namespace kestrune
