/*
 * Collects overlay geometry in one vertex and one index array, split into runs that can each be
 * one draw call. Clear must start a new round, and the clip set last applies to each piece added
 * after it.
 */
#include "engine/render/screen_overlay.h"

#include <algorithm>

namespace kestrune::engine {

void ScreenOverlay::Clear() {
  vertices_.clear();
  indices_.clear();
  runs_.clear();
  clip_ = {};
}

OverlayClip OverlayClip::Intersect(const OverlayClip& other) const {
  return {std::max(minX, other.minX), std::max(minY, other.minY), std::min(maxX, other.maxX),
          std::min(maxY, other.maxY), std::max(softness, other.softness)};
}

void ScreenOverlay::Add(Material* material, Texture* texture, std::span<const DrawVertex> vertices,
                        std::span<const std::uint32_t> indices) {
  if (indices.empty()) return;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const auto first = static_cast<std::uint32_t>(indices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (const std::uint32_t i : indices) indices_.push_back(base + i);
  const auto count = static_cast<std::uint32_t>(indices.size());
  // Only the latest run may grow: merging into an earlier one would change the drawing order, so
  // textures A, B, A give three runs.
  if (!runs_.empty() && runs_.back().material == material && runs_.back().texture == texture &&
      runs_.back().clip == clip_)
    runs_.back().indexCount += count;
  else
    runs_.push_back({material, texture, first, count, clip_});
}

}  // namespace kestrune::engine
