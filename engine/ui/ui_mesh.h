#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/color.h"

namespace kestrune::engine {

// The vertices a user-interface graphic gives for one frame, in its canvas's units.
struct UIVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  Color color;  // straight alpha
};

class UIMesh {
 public:
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // A rectangle from min to max; uv = (u left, v top, u right, v bottom).
  void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec4 uv, const Color& color) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({{min.x, min.y}, {uv.x, uv.w}, color});
    vertices.push_back({{max.x, min.y}, {uv.z, uv.w}, color});
    vertices.push_back({{max.x, max.y}, {uv.z, uv.y}, color});
    vertices.push_back({{min.x, max.y}, {uv.x, uv.y}, color});
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
  }

  std::vector<UIVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};

}  // namespace kestrune::engine
