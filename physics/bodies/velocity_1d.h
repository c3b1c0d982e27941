#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A plain 1D velocity for objects moved without a body.
class Velocity1D : public AutoSystemData<Velocity1D> {
  KESTRUNE_COMPONENT(Velocity1D, AutoSystemData<Velocity1D>)

 public:
  static void DescribeFields(engine::FieldSet<Velocity1D>& f);
  float velocity = 0;  // units per second
};

// Makes the Velocity1D of its object move the object's Position1D each frame.
class IntegrateVelocity1DUpdate : public AutoSystemData<IntegrateVelocity1DUpdate> {
  KESTRUNE_COMPONENT(IntegrateVelocity1DUpdate, AutoSystemData<IntegrateVelocity1DUpdate>)

 public:
  static void DescribeFields(engine::FieldSet<IntegrateVelocity1DUpdate>&) {}

  // UpdateSystems 28: Position1D grows by velocity × the engine's frame time.
  struct UpdateSys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
