#pragma once

#include <vector>

#include "framework/system/all_instances.h"

namespace kestrune {

// A position along a line or a direction, in world units.
class Position1D : public AutoSystemData<Position1D> {
  KESTRUNE_COMPONENT(Position1D, AutoSystemData<Position1D>)

 public:
  static void DescribeFields(engine::FieldSet<Position1D>& f);
  float position = 0;
};

// Many positions along a line; the list lives as long as the component.
class Position1DList : public AutoSystemData<Position1DList> {
  KESTRUNE_COMPONENT(Position1DList, AutoSystemData<Position1DList>)

 public:
  static void DescribeFields(engine::FieldSet<Position1DList>& f);
  std::vector<float> positions;
};

}  // namespace kestrune
