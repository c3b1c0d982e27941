#include "lines/meshes/line_mesh_source.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>

#include "engine/loop/clock.h"
#include "lines/base/line_lists.h"

namespace kestrune {

namespace {
template <class T>
bool SameBits(std::span<const T> a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}
}  // namespace

bool LineMeshLists::Read(const engine::GameObject& line, LineMeshLists& out) {
  const auto* positions = line.GetComponent<LinePositions>();
  const auto* widths = line.GetComponent<LineWidth>();
  const auto* lengths = line.GetComponent<LineLength>();
  const auto* tangents = line.GetComponent<LineTangents>();
  const auto* offset = line.GetComponent<LineStartOffset>();
  if (!positions || !widths || !lengths || !tangents || !offset) return false;
  const std::size_t n = positions->positions.size();
  if (tangents->tangents.size() < n || widths->widths.size() < n || lengths->lengthsAlongLine.size() < n)
    return false;
  out.positions = positions->positions;
  out.tangents = std::span(tangents->tangents).first(n);
  out.widths = std::span(widths->widths).first(n);
  out.lengthsAlongLine = std::span(lengths->lengthsAlongLine).first(n);
  out.length = lengths->length;
  out.startOffset = offset->offset;
  out.moved = positions->movedOnFrame == engine::Clock::framesSinceLaunch();
  return true;
}

LineMeshPoint LineMeshPoint::At(const LineMeshLists& lists, int j, float padding) {
  const std::size_t i = static_cast<std::size_t>(j);
  const glm::vec3 t = lists.tangents[i];
  LineMeshPoint m;
  m.p = lists.positions[i];
  m.n = glm::vec3(t.y, -t.x, 0) * 0.5f;
  // A width that is not a finite number draws as no width (the point joins its predecessor):
  // with no clamp ahead of the mesh, a NaN or infinite width would reach the vertices.
  m.w = std::isfinite(lists.widths[i]) ? lists.widths[i] : 0.0f;
  m.u = lists.lengthsAlongLine[i] + lists.startOffset;
  m.inner = std::max(0.0f, m.w - padding);
  // Capped at 1: a negative width moves a point onto its predecessor, never past it.
  // Only a point narrower than the padding divides (wider ones, most of a line, shrink by 0).
  m.shrink = padding > 0 && padding > m.w ? std::min(1.0f, (padding - m.w) / padding) : 0.0f;
  if (j > 0 && m.shrink > 0) m.p = glm::mix(m.p, lists.positions[i - 1], m.shrink);
  return m;
}

bool LineMeshInputs::Changed(const LineMeshLists& lists, const std::array<float, kScalars>& scalars) {
  std::array<float, kScalars + 2> all{};
  std::copy(scalars.begin(), scalars.end(), all.begin());
  all[kScalars] = lists.length;
  all[kScalars + 1] = lists.startOffset;
  if (kept_ && std::memcmp(all.data(), scalars_.data(), sizeof all) == 0 && SameBits(lists.positions, positions_) &&
      SameBits(lists.tangents, tangents_) && SameBits(lists.widths, widths_) &&
      SameBits(lists.lengthsAlongLine, lengths_))
    return false;
  scalars_ = all;
  positions_.assign(lists.positions.begin(), lists.positions.end());
  tangents_.assign(lists.tangents.begin(), lists.tangents.end());
  widths_.assign(lists.widths.begin(), lists.widths.end());
  lengths_.assign(lists.lengthsAlongLine.begin(), lists.lengthsAlongLine.end());
  kept_ = true;
  return true;
}

}  // namespace kestrune
