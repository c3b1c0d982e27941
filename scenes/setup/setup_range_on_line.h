#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// Set-up node: the FloatRangeComponent on its object becomes normalizedRange scaled by the
// length of the line on lineObject, so a range authored as fractions of a line fits its length.
class Setup_RangeOnLine : public AutoSystemData<Setup_RangeOnLine> {
  KESTRUNE_COMPONENT(Setup_RangeOnLine, AutoSystemData<Setup_RangeOnLine>)

 public:
  static void DescribeFields(engine::FieldSet<Setup_RangeOnLine>& f);
  engine::Handle<engine::GameObject> lineObject;  // carries a LineLength
  FloatRange normalizedRange;                     // fractions of the line's length

  // SetupSceneSystems 4: nodes whose object has a FloatRangeComponent.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
