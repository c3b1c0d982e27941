#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Marker: the widths of its line start again from 0 every frame, before the width chain adds
// to them.
class LineWidthReset : public AutoSystemData<LineWidthReset> {
  KESTRUNE_COMPONENT(LineWidthReset, AutoSystemData<LineWidthReset>)

 public:
  static void DescribeFields(engine::FieldSet<LineWidthReset>&) {}
};

// UpdateSystems 171: every width of each marked line's LineWidth = 0 (parallel, batches of 64).
// A marked line without LineWidth is reported after the others are reset.
struct LineResetWidthSystem_Update : UpdateSystem {
  void OnUpdate() override;
};

}  // namespace kestrune
