#pragma once

#include <cstdint>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// One 32-bit integer on a scene object: counters, counts, indices.
class IntValue : public AutoSystemData<IntValue> {
  KESTRUNE_COMPONENT(IntValue, AutoSystemData<IntValue>)

 public:
  static void DescribeFields(engine::FieldSet<IntValue>& f);
  std::int32_t value = 0;
};

}  // namespace kestrune
