/*
 * Loads authored Bezier curves and turns them into world-space segments. Loading checks the point
 * count and fills in omitted handles. For segments, each point is carried through the object's
 * rectangle, if it has one, and its transform, then joined to its neighbour.
 */
#include "lines/curves/bezier_curve_3d.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/ui/layout/rect_transform.h"
#include "framework/system/system_registration.h"
#include "geometry/math/rect_utils.h"

namespace kestrune {

namespace {
constexpr engine::NumberRange kCurveSpace{-1e6, 1e6};
}  // namespace

void BezierCurve3DPoint::DescribeFields(engine::FieldSet<BezierCurve3DPoint>& f) {
  f.Add("position", &BezierCurve3DPoint::position, kCurveSpace)
      .Add("inHandle", &BezierCurve3DPoint::inHandle, kCurveSpace)
      .Add("outHandle", &BezierCurve3DPoint::outHandle, kCurveSpace)
      .Add("handleAlignment", &BezierCurve3DPoint::handleAlignment);
}

void BezierCurve3D::DescribeFields(engine::FieldSet<BezierCurve3D>& f) {
  f.Add("points", &BezierCurve3D::points);
  // The count is checked before any point is read, and a handle left out sits on its point (a
  // corner) rather than at the origin.
  auto& points = f.out().back();
  // Wraps the reader that Add has just made for points: the old one is moved into the capture
  // before the new one replaces it. This must come before closed is added, as back() would then be
  // a different field.
  points.read = [read = std::move(points.read)](void* target, const nlohmann::json& value, engine::LoadContext& ctx) {
    // A value that isn't an array passes this test and is left to the wrapped reader.
    if (value.is_array() && value.size() > kMaxPoints)
      ctx.Fail(fmt::format("{} points, more than the {} a curve may have", value.size(), kMaxPoints));
    read(target, value, ctx);
    auto& curve = *static_cast<BezierCurve3D*>(target);
    // value[i] must describe points[i], so this relies on the reader yielding one point per array
    // element, in order.
    for (std::size_t i = 0; i < curve.points.size(); ++i) {
      BezierCurve3DPoint& point = curve.points[i];
      // Tests for the key, not the value, so a handle written as the origin stays there. A point
      // at (2,3,0) with no inHandle gets (2,3,0).
      if (!value[i].contains("inHandle")) point.inHandle = point.position;
      if (!value[i].contains("outHandle")) point.outHandle = point.position;
    }
  };
  f.Add("closed", &BezierCurve3D::closed);
}

BezierCurve3DPoint BezierCurve3DPointUtils::NormalizedToLocal(const Rectangle& rect, const BezierCurve3DPoint& p) {
  // Copying the whole point first carries handleAlignment over unchanged.
  BezierCurve3DPoint out = p;
  // For a rect with min (10,20) and size (100,50), (0.5,2) becomes (60,120): values above 1 land
  // outside the rect.
  out.position = RectUtils::NormalizedToPointUnclamped(rect, p.position);
  out.inHandle = RectUtils::NormalizedToPointUnclamped(rect, p.inHandle);
  out.outHandle = RectUtils::NormalizedToPointUnclamped(rect, p.outHandle);
  return out;
}

BezierCurve3DPoint BezierCurve3DPointUtils::LocalToWorld(const engine::Transform& transform, const BezierCurve3DPoint& p) {
  BezierCurve3DPoint out = p;
  out.position = transform.TransformPoint(p.position);
  out.inHandle = transform.TransformPoint(p.inHandle);
  out.outHandle = transform.TransformPoint(p.outHandle);
  return out;
}

BezierCurve3DPoint BezierCurve3DPointUtils::NormalizedToWorld(const engine::Transform& transform,
                                                              const BezierCurve3DPoint& p) {
  const auto* rectTransform = transform.gameObject().GetComponent<engine::RectTransform>();
  if (!rectTransform) return LocalToWorld(transform, p);
  const engine::RectTransform::Rect local = rectTransform->LocalRectInParent();
  return LocalToWorld(transform, NormalizedToLocal(Rectangle(local.min, local.size), p));
}

BezierSegment3D BezierCurve3DUtils::SegmentBetween(const BezierCurve3DPoint& a, const BezierCurve3DPoint& b) {
  // a.inHandle and b.outHandle play no part here; they shape the segments before a and after b.
  return {a.position, a.outHandle, b.inHandle, b.position};
}

void BezierCurve3DUtils::GenerateWorldSegments(const BezierCurve3D& curve, std::vector<BezierSegment3D>& segments) {
  const auto& points = curve.points;
  // Returns before points[0] is read, and leaves segments as it was. Existing elements are kept in
  // every case, so a caller wanting only this curve must clear the list first.
  if (points.size() < 2) return;
  const engine::Transform& transform = curve.gameObject().transform();
  BezierCurve3DPoint first = BezierCurve3DPointUtils::NormalizedToWorld(transform, points[0]);
  // Each point is converted once and reused as the next segment's start, so neighbouring segments
  // meet at exactly the same position.
  BezierCurve3DPoint previous = first;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const BezierCurve3DPoint current = BezierCurve3DPointUtils::NormalizedToWorld(transform, points[i]);
    segments.push_back(SegmentBetween(previous, current));
    previous = current;
  }
  // previous is the last point by now. Three points give two segments, or three when closed; two
  // points closed give a segment out and another back.
  if (curve.closed) segments.push_back(SegmentBetween(previous, first));
}

template void engine::ComponentRegistry::Register<BezierCurve3D>();
template void engine::ComponentRegistry::Register<BezierCurve3DConnectEndpoints>();
template void SystemRegistry::Register<BezierCurve3D::ResetHasChanged>(std::string_view);

}  // namespace kestrune
