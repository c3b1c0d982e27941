#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Limits the speed of the Rigidbody2D on the same object.
class Rigidbody2DClampMaxSpeed : public AutoSystemData<Rigidbody2DClampMaxSpeed> {
  KESTRUNE_COMPONENT(Rigidbody2DClampMaxSpeed, AutoSystemData<Rigidbody2DClampMaxSpeed>)

 public:
  static void DescribeFields(engine::FieldSet<Rigidbody2DClampMaxSpeed>& f);
  float maxSpeed = 7;  // world units per second, 0 or more

  // A faster body keeps its direction at length maxSpeed; an object without a body is skipped.
  struct Sys : SimpleSystem<Rigidbody2DClampMaxSpeed> {
    void OnUpdateInstance(Rigidbody2DClampMaxSpeed& clamp) override;
  };
};

}  // namespace kestrune
