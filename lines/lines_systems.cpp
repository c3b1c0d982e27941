#include "lines/lines_systems.h"

#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"
#include "lines/curves/bezier_curve_3d.h"
#include "lines/curves/bezier_curve_auto_z.h"
#include "lines/curves/bezier_curve_length.h"
#include "lines/curves/subdivide_bezier_curve.h"

namespace kestrune {

void RegisterLinesSystems(SystemRegistry& registry) {
  // The curves: base line block, then the end of the line block.
  registry.Register(KESTRUNE_SYSTEM(BezierCurveAutoZ::Sys));
  registry.Register(KESTRUNE_SYSTEM(BezierCurveLength::Sys));
  registry.Register(KESTRUNE_SYSTEM(SubdivideBezierCurve::SubdivideSys));
  registry.Register(KESTRUNE_SYSTEM(SubdivideBezierCurve::CopyPosToLineSys));
  registry.Register(KESTRUNE_SYSTEM(SubdivideBezierCurve::CopyTangentsToLineSys));
  registry.Register(KESTRUNE_SYSTEM(BezierCurve3D::ResetHasChanged));
}

void RegisterLinesComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<BezierCurve3D>();
  ComponentRegistry::Register<BezierCurve3DConnectEndpoints>();
  ComponentRegistry::Register<BezierCurveAutoZ>();
  ComponentRegistry::Register<BezierCurveLength>();
  ComponentRegistry::Register<SubdivideBezierCurve>();
}

}  // namespace kestrune
