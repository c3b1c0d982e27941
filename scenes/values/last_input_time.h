#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// The game time of the last input an input scheme handled on this object.
class LastInputTime : public AutoSystemData<LastInputTime> {
  KESTRUNE_COMPONENT(LastInputTime, AutoSystemData<LastInputTime>)

 public:
  static constexpr float kNoInputYet = -1e10f;
  static void DescribeFields(engine::FieldSet<LastInputTime>& f);
  float lastInputTime = kNoInputYet;  // s of game time
};

}  // namespace kestrune
