#pragma once

#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <string>

namespace kestrune {

// A 2D vector as the character text forms show it: "(x, y)" with two decimals.
inline std::string VectorText(glm::vec2 v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }

}  // namespace kestrune
