/*
 * Keeps a cached curve length that is measured again only on demand, by summing sampled segment
 * lengths.
 */
#include "lines/curves/bezier_curve_length.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "lines/curves/bezier_curve_3d.h"

namespace kestrune {

void BezierCurveLength::DescribeFields(engine::FieldSet<BezierCurveLength>& f) {
  f.Add("lengthResolution", &BezierCurveLength::lengthResolution, {1, 10000});
}

void BezierCurveLength::Sys::OnUpdate() {
  ForEach<BezierCurveLength, BezierCurve3D>([](BezierCurveLength& measure, BezierCurve3D& curve) {
    // The change is latched into the component's own flag, so a request made by other code and a
    // changed curve take the same path. A new lengthResolution is not noticed here; whoever sets
    // it must raise the flag as well.
    if (curve.hasChanged) measure.requiredLengthRecalculate = true;
    if (!measure.requiredLengthRecalculate) return;
    const auto& points = curve.points;
    float length = 0;
    const auto add = [&](const BezierCurve3DPoint& a, const BezierCurve3DPoint& b) {
      length += BezierSegment3DUtils::ApproximateLength(BezierCurve3DUtils::SegmentBetween(a, b), measure.lengthResolution);
    };
    // Starting at 1 leaves the length at 0 for a curve of no points or one.
    for (std::size_t i = 1; i < points.size(); ++i) add(points[i - 1], points[i]);
    if (curve.closed && points.size() >= 2) add(points.back(), points.front());
    measure.length = length;
    measure.requiredLengthRecalculate = false;
  });
}

template void engine::ComponentRegistry::Register<BezierCurveLength>();
template void SystemRegistry::Register<BezierCurveLength::Sys>(std::string_view);

}  // namespace kestrune
