#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// On a state object of an ObjectFSM: sets the engine's time scale whenever the state is entered.
class EnterState_TimeScale : public AutoSystemData<EnterState_TimeScale> {
  KESTRUNE_COMPONENT(EnterState_TimeScale, AutoSystemData<EnterState_TimeScale>)

 public:
  static void DescribeFields(engine::FieldSet<EnterState_TimeScale>& f);
  float timeScale = 1;  // 0..kMaxTimeScale

  static constexpr float kMaxTimeScale = 100;
  // UISystemsGroup 22.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// On a state object of an ObjectFSM: shows or hides the system mouse cursor whenever the state
// is entered.
class EnterState_MouseVisible : public AutoSystemData<EnterState_MouseVisible> {
  KESTRUNE_COMPONENT(EnterState_MouseVisible, AutoSystemData<EnterState_MouseVisible>)

 public:
  static void DescribeFields(engine::FieldSet<EnterState_MouseVisible>& f);
  bool mouseVisible = true;

  // UISystemsGroup 24.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
