#pragma once

#include "framework/system/all_instances.h"
#include "geometry/math/padding.h"

namespace kestrune {

// Margins by which the rectangle sources on this object grow their rectangle.
class PaddingComponent : public AutoSystemData<PaddingComponent> {
  KESTRUNE_COMPONENT(PaddingComponent, AutoSystemData<PaddingComponent>)

 public:
  static void DescribeFields(engine::FieldSet<PaddingComponent>& f);
  Padding padding;
};

}  // namespace kestrune
