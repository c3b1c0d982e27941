#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// Sets the playing LoopingSound's volume and pitch from the speed of the object's PhysicsBody1D.
class Velocity1DSound : public AutoSystemData<Velocity1DSound> {
  KESTRUNE_COMPONENT(Velocity1DSound, AutoSystemData<Velocity1DSound>)

 public:
  static void DescribeFields(engine::FieldSet<Velocity1DSound>& f);
  FloatRange velocityRange{0, 1};  // |velocity| mapped to 0..1 of volume and pitch

  // UpdateSystems 192.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
