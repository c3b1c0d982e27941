#pragma once

#include "framework/system/all_instances.h"

namespace kestrune {

// A position along a line or a direction, in world units.
class Position1D : public AutoSystemData<Position1D> {
  KESTRUNE_COMPONENT(Position1D, AutoSystemData<Position1D>)

 public:
  static void DescribeFields(engine::FieldSet<Position1D>& f);
  float position = 0;
};

}  // namespace kestrune
