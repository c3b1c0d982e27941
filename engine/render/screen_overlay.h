#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/renderer.h"

namespace kestrune::engine {

class Material;
class Texture;

// Geometry drawn over the cameras' pictures, in screen pixels from the bottom-left, in the
// order it was added (the user interface's canvases). Consecutive pieces of one texture and
// material share a draw call. Kept by the draw list and refilled each frame without
// allocating once warm.
class ScreenOverlay {
 public:
  struct Run {
    Material* material;
    Texture* texture;  // null: the draw list's white texture
    std::uint32_t firstIndex, indexCount;
  };

  void Clear();
  // Appends one piece; indices count from the piece's own first vertex.
  void Add(Material* material, Texture* texture, std::span<const DrawVertex> vertices,
           std::span<const std::uint32_t> indices);

  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<Run>& runs() const { return runs_; }

 private:
  std::vector<DrawVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Run> runs_;
};

}  // namespace kestrune::engine
