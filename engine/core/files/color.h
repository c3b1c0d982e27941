#pragma once

namespace kestrune::engine {

// A colour with components in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

}  // namespace kestrune::engine
