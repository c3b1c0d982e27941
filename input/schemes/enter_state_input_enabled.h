#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// On a state object of an ObjectFSM: switches the first input manager's input on or off
// whenever the state is entered (nothing when there is no input manager).
class EnterState_InputEnabled : public AutoSystemData<EnterState_InputEnabled> {
  KESTRUNE_COMPONENT(EnterState_InputEnabled, AutoSystemData<EnterState_InputEnabled>)

 public:
  static void DescribeFields(engine::FieldSet<EnterState_InputEnabled>& f);
  bool inputEnabled = true;

  // UISystemsGroup 23.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
