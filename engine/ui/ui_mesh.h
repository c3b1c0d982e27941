#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <vector>

#include "engine/core/files/color.h"

namespace kestrune::engine {

class Texture;

// The vertices a user-interface graphic gives for one frame, in its canvas's units.
struct UIVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  Color color;  // straight alpha
};

class UIMesh {
 public:
  // Quads from one texture, for a graphic that draws from several (a text over several glyph
  // atlas pages): they start at these vertices and indices, and their indices count from
  // firstVertex.
  struct TextureRun {
    Texture* texture;
    std::size_t firstVertex, firstIndex;
  };

  // Keeps `visible`, which the caller sets.
  void Clear() {
    vertices.clear();
    indices.clear();
    textureRuns.clear();
  }
  // The quads added from now on come from `texture`.
  void BeginTexture(Texture* texture) { textureRuns.push_back({texture, vertices.size(), indices.size()}); }
  // A rectangle from min to max; uv = (u left, v top, u right, v bottom).
  void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec4 uv, const Color& color) {
    const std::size_t runStart = textureRuns.empty() ? 0 : textureRuns.back().firstVertex;
    const auto base = static_cast<std::uint32_t>(vertices.size() - runStart);
    vertices.push_back({{min.x, min.y}, {uv.x, uv.w}, color});
    vertices.push_back({{max.x, min.y}, {uv.z, uv.w}, color});
    vertices.push_back({{max.x, max.y}, {uv.z, uv.y}, color});
    vertices.push_back({{min.x, max.y}, {uv.x, uv.y}, color});
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
  }

  std::vector<UIVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  // None: the whole mesh comes from the graphic's mainTexture().
  std::vector<TextureRun> textureRuns;
  // The part of the graphic's laid-out space (the units of its rectangle) that can show on the
  // screen, (min x, min y, max x, max y): a graphic may leave out what lies beyond it.
  glm::vec4 visible{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
};

}  // namespace kestrune::engine
