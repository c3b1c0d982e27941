#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The length of the curve on the same object, in its own (untransformed) coordinates.
class BezierCurveLength : public AutoSystemData<BezierCurveLength> {
  KESTRUNE_COMPONENT(BezierCurveLength, AutoSystemData<BezierCurveLength>)

 public:
  static void DescribeFields(engine::FieldSet<BezierCurveLength>& f);
  int lengthResolution = 30;  // samples per segment
  bool requiredLengthRecalculate = true;
  float length = 0;

  // BaseLineSystems 3, objects with a BezierCurve3D: when the curve changed or a recalculation
  // is asked for, length = the sum of the segments' approximate lengths (the closing segment of
  // a closed curve included); then clears requiredLengthRecalculate.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
