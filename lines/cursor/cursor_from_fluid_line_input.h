#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Shows with the mouse cursor whether a pointer is close to, or pressing, a fluid line: reads
// the FluidLineInput on its object.
class CursorFromFluidLineInput : public AutoSystemData<CursorFromFluidLineInput> {
  KESTRUNE_COMPONENT(CursorFromFluidLineInput, AutoSystemData<CursorFromFluidLineInput>)

 public:
  static void DescribeFields(engine::FieldSet<CursorFromFluidLineInput>&) {}

  // UISystemsGroup 63, right after the cursor manager's own system: puts the first enabled
  // CursorManager in the manual mode with cursorInteractivePressed (close and pressed),
  // cursorInteractive (close) or cursorNormal; that system shows it in the next frame.
  struct Sys : SimpleSystem<CursorFromFluidLineInput> {
    void OnUpdateInstance(CursorFromFluidLineInput& cursor) override;
  };
};

}  // namespace kestrune
