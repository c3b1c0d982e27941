#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Accelerates the object toward its FollowTarget (led by the target's velocity) on the spring
// of its SpringSettingsComponent; the late integrator moves it. Needs FollowTarget,
// SpringSettingsComponent, Velocity2D and Acceleration2D on the same object.
class FollowWithSpring : public AutoSystemData<FollowWithSpring> {
  KESTRUNE_COMPONENT(FollowWithSpring, AutoSystemData<FollowWithSpring>)

 public:
  static void DescribeFields(engine::FieldSet<FollowWithSpring>& f);
  float extrapolation = 1;  // seconds of target velocity to lead by

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
