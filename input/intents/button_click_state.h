#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A user-interface button's one-frame click: whatever clicks the button sets clicked, the
// user-interface systems read it later in the frame, and ResetSys (UpdateSystems 425) clears it.
class ButtonClickState : public AutoSystemData<ButtonClickState> {
  KESTRUNE_COMPONENT(ButtonClickState, AutoSystemData<ButtonClickState>)

 public:
  bool clicked = false;

  struct ResetSys : SimpleSystem<ButtonClickState> {
    void OnUpdateInstance(ButtonClickState& state) override { state.clicked = false; }
  };
};

}  // namespace kestrune
