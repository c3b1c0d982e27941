#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Spreads the drawing depth of the curve on the same object from startZ at its first point to
// endZ at its last.
class BezierCurveAutoZ : public AutoSystemData<BezierCurveAutoZ> {
  KESTRUNE_COMPONENT(BezierCurveAutoZ, AutoSystemData<BezierCurveAutoZ>)

 public:
  static void DescribeFields(engine::FieldSet<BezierCurveAutoZ>& f);
  float startZ = 0;
  float endZ = 1;

  // BaseLineSystems 2, every frame, objects with a BezierCurve3D: point i of c gets
  // z = lerp(startZ, endZ, i / (c - 1)) on its position and both handles (one point: startZ).
  // Does not set hasChanged.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
