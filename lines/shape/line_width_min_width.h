#pragma once

#include <limits>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Keeps every width of its line within [minWidth, maxWidth] (world units).
class LineWidthMinWidth : public AutoSystemData<LineWidthMinWidth> {
  KESTRUNE_COMPONENT(LineWidthMinWidth, AutoSystemData<LineWidthMinWidth>)

 public:
  static void DescribeFields(engine::FieldSet<LineWidthMinWidth>& f);
  float minWidth = 0.1f;
  float maxWidth = std::numeric_limits<float>::infinity();  // the default never limits
};

// UpdateSystems 174: clamps the widths of every line with an enabled LineWidthMinWidth. The
// maximum wins where minWidth > maxWidth; a width that is not a number becomes minWidth.
struct LineWidthMinWidthSystem_Update : UpdateSystem {
  void OnUpdate() override;
};

}  // namespace kestrune
