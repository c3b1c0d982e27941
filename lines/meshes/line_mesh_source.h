#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/core/objects/game_object.h"

namespace kestrune {

// The lists of a line that its meshes are built from, read within one call.
struct LineMeshLists {
  std::span<const glm::vec3> positions, tangents;
  std::span<const float> widths, lengthsAlongLine;
  float length = 0;
  float startOffset = 0;
  bool moved = false;  // the points moved this frame, as the line's system said

  int pointCount() const { return static_cast<int>(positions.size()); }
  // The lists of line, or false when it lacks LinePositions, LineTangents, LineWidth, LineLength
  // or LineStartOffset, or a list holds fewer elements than there are points (not sized yet).
  static bool Read(const engine::GameObject& line, LineMeshLists& out);
};

// One point of a line mesh: the point after the narrow-width move, its half-length normal, its
// width, the inner band's width, the shrink (0..1: how far a point narrower than the padding
// moved toward its predecessor) and the coordinate along the line.
struct LineMeshPoint {
  glm::vec3 p, n;
  float w, inner, shrink, u;
  // A padding of 0 or less gives no shrink, never a division by zero; a width that is not a
  // finite number counts as 0.
  static LineMeshPoint At(const LineMeshLists& lists, int j, float padding);
};

// What a mesh was last built from, bit for bit, so an unchanged line is not built again.
class LineMeshInputs {
 public:
  static constexpr std::size_t kScalars = 6;
  // True, keeping the new inputs, when anything differs from the kept ones (always the first
  // time, and after Forget). Reuses its storage: no allocation once as large as the line.
  bool Changed(const LineMeshLists& lists, const std::array<float, kScalars>& scalars);
  void Forget() { kept_ = false; }

 private:
  std::vector<glm::vec3> positions_, tangents_;
  std::vector<float> widths_, lengths_;
  std::array<float, kScalars + 2> scalars_{};
  bool kept_ = false;
};

}  // namespace kestrune
