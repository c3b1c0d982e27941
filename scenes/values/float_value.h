#pragma once

#include "framework/system/all_instances.h"

namespace kestrune {

// A number passed between value nodes, conditions and the components that consume it.
class FloatValue : public AutoSystemData<FloatValue> {
  KESTRUNE_COMPONENT(FloatValue, AutoSystemData<FloatValue>)

 public:
  static void DescribeFields(engine::FieldSet<FloatValue>& f);
  float value = 0;
};

}  // namespace kestrune
