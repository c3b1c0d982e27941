/*
 * Writes an evenly stepped depth into the points of a curve each update, overwriting whatever z
 * they held.
 */
#include "lines/curves/bezier_curve_auto_z.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/math/float_math.h"
#include "lines/curves/bezier_curve_3d.h"

namespace kestrune {

void BezierCurveAutoZ::DescribeFields(engine::FieldSet<BezierCurveAutoZ>& f) {
  f.Add("startZ", &BezierCurveAutoZ::startZ, {-1e6, 1e6}).Add("endZ", &BezierCurveAutoZ::endZ, {-1e6, 1e6});
}

void BezierCurveAutoZ::Sys::OnUpdate() {
  ForEach<BezierCurveAutoZ, BezierCurve3D>([](BezierCurveAutoZ& depth, BezierCurve3D& curve) {
    // The count becomes a float before 1 is taken off, so an empty curve gives -1 rather than a
    // wrapped unsigned value, and the loop is skipped.
    const auto last = static_cast<float>(curve.points.size()) - 1;
    for (std::size_t i = 0; i < curve.points.size(); ++i) {
      const float z = Lerp(depth.startZ, depth.endZ, InverseLerp(0, last, static_cast<float>(i)));
      BezierCurve3DPoint& point = curve.points[i];
      // The handles get their point's z too, since a handle left at another depth would bend the
      // curve in z around that point.
      point.position.z = point.inHandle.z = point.outHandle.z = z;
    }
  });
}

template void engine::ComponentRegistry::Register<BezierCurveAutoZ>();
template void SystemRegistry::Register<BezierCurveAutoZ::Sys>(std::string_view);

}  // namespace kestrune
