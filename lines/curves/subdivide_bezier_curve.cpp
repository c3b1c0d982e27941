/*
 * Turns a curve into evenly spaced world points with tangents and hands them to the line
 * components. SubdivideSys first follows the curve with dense points placed by its bends, measures
 * the distances along them, then resamples points and tangents at equal steps. The scratch lists
 * belong to the system and are shared by the lines it rebuilds one after another. The two copy
 * systems must run after it to pass on the same frame's result.
 */
#include "lines/curves/subdivide_bezier_curve.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "lines/base/line_lerp_utils.h"
#include "lines/base/line_lists.h"
#include "lines/base/line_subdivision_utils.h"
#include "lines/curves/bezier_curve_3d.h"

namespace kestrune {

namespace {
// The most dense points one rebuild may make before resampling.
constexpr std::size_t kMaxDensePoints = 1u << 21;

// A column moved by a squared distance of 1e-10 or more.
bool MatrixMoved(const glm::mat4& a, const glm::mat4& b) {
  // Columns are compared one by one, so the limit is a change of 0.00001 in a single column,
  // whether from rotation, scale or translation.
  for (int c = 0; c < 4; ++c) {
    const glm::vec4 d = a[c] - b[c];
    if (glm::dot(d, d) >= 1e-10f) return true;
  }
  return false;
}
}  // namespace

void SubdivideBezierCurve::DescribeFields(engine::FieldSet<SubdivideBezierCurve>& f) {
  f.Add("subdivCountPerUnit", &SubdivideBezierCurve::subdivCountPerUnit, {1, 1000});
}

void SubdivideBezierCurve::SubdivideSys::OnUpdate() {
  ForEach<SubdivideBezierCurve, BezierCurve3D>([this](SubdivideBezierCurve& line, BezierCurve3D& curve) {
    if (curve.hasChanged) line.requiresUpdate = true;
    const glm::mat4& matrix = line.gameObject().transform().localToWorldMatrix();
    if (MatrixMoved(matrix, line.lastBezierLineMatrix)) {
      // The stored matrix is replaced only on a detected move, so a slow drift adds up against the
      // old one until it passes the limit.
      line.lastBezierLineMatrix = matrix;
      line.requiresUpdate = true;
    }
    if (!line.requiresUpdate) return;
    // Cleared before the rebuild, so one that throws is not tried again until the curve changes,
    // the object moves or the flag is set.
    line.requiresUpdate = false;
    if (auto* length = line.gameObject().GetComponent<LineLength>()) length->requiresLengthUpdate = true;
    try {
      Rebuild(line, curve);
    } catch (...) {
      // Without this the copy systems could pass on points from before the failure.
      line.positions.clear();
      line.tangents.clear();
      throw;
    }
  });
}

void SubdivideBezierCurve::SubdivideSys::Rebuild(SubdivideBezierCurve& line, const BezierCurve3D& curve) {
  const std::string& name = line.gameObject().name();
  if (line.subdivCountPerUnit < 1)
    throw std::invalid_argument(fmt::format("SubdivideBezierCurve on {}: subdivCountPerUnit must be at least 1, not {}",
                                            name, line.subdivCountPerUnit));
  segments_.clear();
  densePoints_.clear();
  denseTangents_.clear();
  BezierCurve3DUtils::GenerateWorldSegments(curve, segments_);
  for (const BezierSegment3D& segment : segments_) {
    // Subdivide appends, so the previous segment's parameters have to go first.
    parameters_.clear();
    BezierSegment3DUtils::Subdivide(segment, parameters_, BezierSegmentSubdivideSettings::Default);
    // Checked before the segment's points are added, so the dense lists never grow past the limit.
    if (densePoints_.size() + parameters_.size() > kMaxDensePoints)
      throw std::length_error(fmt::format("SubdivideBezierCurve on {}: the curve of {} points needs more than {} "
                                          "points to follow",
                                          name, curve.points.size(), kMaxDensePoints));
    // Each segment adds both its ends, so where two segments meet the joint is stored twice, at
    // zero distance, each copy with its own segment's tangent.
    for (const float t : parameters_) {
      densePoints_.push_back(BezierSegment3DUtils::GetPoint(segment, t));
      denseTangents_.push_back(BezierSegment3DUtils::GetTangent(segment, t));
    }
  }
  LineSubdivisionUtils::CreateDistancesList(densePoints_, distances_);
  const float total = distances_.empty() ? 0.0f : distances_.back();
  // Catches NaN as well as infinity, before the total is used to work out a point count.
  if (!std::isfinite(total))
    throw std::domain_error(fmt::format("SubdivideBezierCurve on {}: the curve's world points lie beyond float range",
                                        name));
  // Whole spacings that fit: a length of 10.3 at 4 per unit gives 41 intervals. They are then
  // stretched to 10.3 / 41, about 0.251, so the steps fill the whole length and are not shorter
  // than asked for, rounding aside.
  const float intervals = std::trunc(total / (1.0f / static_cast<float>(line.subdivCountPerUnit)));
  // Compared as a float, so a huge count is refused without first being converted to an integer.
  if (intervals + 2 > kMaxPoints)
    throw std::length_error(fmt::format("SubdivideBezierCurve on {}: a curve {} long at subdivCountPerUnit {} gives "
                                        "more than {} points",
                                        name, total, line.subdivCountPerUnit, kMaxPoints));
  samples_.clear();
  // No length (or shorter than one spacing): only the start point; no segment: no point.
  if (intervals >= 1)
    LineSubdivisionUtils::SpaceEqually(distances_, samples_, total / intervals);
  else if (!densePoints_.empty())
    samples_.push_back({0, 0, 0});
  line.positions.resize(samples_.size());
  line.tangents.resize(samples_.size());
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    // Both lists are read at the same sample, so positions and tangents match index by index.
    line.positions[i] = LineLerpUtils::LerpUnclamped(densePoints_, samples_[i]);
    line.tangents[i] = LineLerpUtils::LerpUnclamped(denseTangents_, samples_[i]);
  }
}

void SubdivideBezierCurve::CopyPosToLineSys::OnUpdate() {
  // Copies whether or not a rebuild took place, so an emptied line empties its target too.
  ForEach<SubdivideBezierCurve, LinePositions>(
      [](SubdivideBezierCurve& line, LinePositions& target) { target.positions = line.positions; });
}

void SubdivideBezierCurve::CopyTangentsToLineSys::OnUpdate() {
  ForEach<SubdivideBezierCurve, LineTangents>(
      [](SubdivideBezierCurve& line, LineTangents& target) { target.tangents = line.tangents; });
}

template void engine::ComponentRegistry::Register<SubdivideBezierCurve>();
template void SystemRegistry::Register<SubdivideBezierCurve::SubdivideSys>(std::string_view);
template void SystemRegistry::Register<SubdivideBezierCurve::CopyPosToLineSys>(std::string_view);
template void SystemRegistry::Register<SubdivideBezierCurve::CopyTangentsToLineSys>(std::string_view);

}  // namespace kestrune
