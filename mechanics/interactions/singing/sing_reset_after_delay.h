#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Quiets a group of singers once its input has been left alone for a while.
class SingResetAfterDelay : public AutoSystemData<SingResetAfterDelay> {
  KESTRUNE_COMPONENT(SingResetAfterDelay, AutoSystemData<SingResetAfterDelay>)

 public:
  static void DescribeFields(engine::FieldSet<SingResetAfterDelay>& f);
  engine::Handle<engine::GameObject> inputSource;  // carries the LastInputTime
  engine::Handle<engine::GameObject> groupObject;  // its direct children are the singers
  float resetTime = 2;                             // s of game time

  // Each frame from resetTime after the last input on, every singer of the group stops. Before
  // any input nothing is reset, so singers started by a wave or a spawn keep singing.
  struct Sys : SimpleSystem<SingResetAfterDelay> {
    void OnUpdateInstance(SingResetAfterDelay& reset) override;
  };
};

}  // namespace kestrune
