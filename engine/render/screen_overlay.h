#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/renderer.h"

namespace kestrune::engine {

class Material;
class Texture;

// The part of the screen a piece of the overlay shows in, in screen pixels from the
// bottom-left; with softness > 0 it fades out over that many pixels inside the edges. The
// default shows everywhere.
struct OverlayClip {
  float minX = -1e9f, minY = -1e9f, maxX = 1e9f, maxY = 1e9f;
  float softness = 0;
  bool operator==(const OverlayClip&) const = default;
  // The overlap of two clips, the softer edge kept.
  OverlayClip Intersect(const OverlayClip& other) const;
};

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
    OverlayClip clip;
  };

  void Clear();
  // The clip of the pieces added from now on (reset by Clear).
  void SetClip(const OverlayClip& clip) { clip_ = clip; }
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
  OverlayClip clip_;
};

}  // namespace kestrune::engine
