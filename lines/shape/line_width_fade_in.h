#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// Fades the start of its line in: widths are multiplied by smoothstep(range.min, range.max,
// length along the line), so the line has no width up to range.min and its full width from
// range.max on. Equal ends make a step there.
class LineWidthFadeIn : public AutoSystemData<LineWidthFadeIn> {
  KESTRUNE_COMPONENT(LineWidthFadeIn, AutoSystemData<LineWidthFadeIn>)

 public:
  static void DescribeFields(engine::FieldSet<LineWidthFadeIn>& f);
  FloatRange range;  // lengths along the line, world units

  // UpdateSystems 186, over lines that carry LineWidth and LineLength.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
