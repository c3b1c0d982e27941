#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// One range on an object, written by set-up and value nodes and read by spawners, position
// generators and stream components.
class FloatRangeComponent : public AutoSystemData<FloatRangeComponent> {
  KESTRUNE_COMPONENT(FloatRangeComponent, AutoSystemData<FloatRangeComponent>)

 public:
  static void DescribeFields(engine::FieldSet<FloatRangeComponent>& f);
  FloatRange range;
};

}  // namespace kestrune
