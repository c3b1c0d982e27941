#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Sets the sideways offsets of its line to 0 each frame, so the additions after it start afresh.
class LineNormalReset : public AutoSystemData<LineNormalReset> {
  KESTRUNE_COMPONENT(LineNormalReset, AutoSystemData<LineNormalReset>)

 public:
  static void DescribeFields(engine::FieldSet<LineNormalReset>&) {}

  // UpdateSystems 179, over lines that carry LineNormalOffsets.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
