#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// The authored base width of a channel, handed every frame to the LineWidthFromFluid of the
// same object (which must be present).
class LineSettings_Width : public AutoSystemData<LineSettings_Width> {
  KESTRUNE_COMPONENT(LineSettings_Width, AutoSystemData<LineSettings_Width>)

 public:
  static void DescribeFields(engine::FieldSet<LineSettings_Width>& f);
  FloatRange startToEndWidth;  // world units at the start (min) and the end (max)

  // UpdateSystems 170: copies startToEndWidth into settings.widthStartToEnd.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
