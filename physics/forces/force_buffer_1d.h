#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class PhysicsBody1DGroup;

// The positions, velocities and accelerations of one PhysicsBody1DGroup as flat lists, element
// i for body i of the group, for force jobs to add to. The group is the one on
// ForceBufferTargetUtils::GetForceTarget of the buffer's object. The lists keep their storage,
// so a running scene allocates nothing per tick once warm.
class ForceBuffer1D : public AutoSystemData<ForceBuffer1D> {
  KESTRUNE_COMPONENT(ForceBuffer1D, AutoSystemData<ForceBuffer1D>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBuffer1D>&) {}

  std::vector<float> tempPositions;
  std::vector<float> tempVelocities;
  std::vector<float> tempAccelerations;
  // The accelerations as read: only what the jobs added is written back, so two buffers on
  // the same bodies add their forces instead of the last one's overwriting the first's.
  std::vector<float> readAccelerations;

  int length() const { return static_cast<int>(tempPositions.size()); }

  // PhysicsSystems 102: the lists get one element per body of the group, copied from it.
  // A buffer without its group is reported once the others are read (so are the systems below).
  struct StateToNativeSystem : UpdateSystem {
    void OnUpdate() override;
  };
  // PhysicsSystems 107: each body's acceleration grows by what the jobs added to its element.
  struct NativeToStateSystem : UpdateSystem {
    void OnUpdate() override;
  };
};

// The group a 1D buffer works on, or an error naming the buffer's object.
PhysicsBody1DGroup& RequireForceBuffer1DGroup(ForceBuffer1D& buffer);

// Drives every body toward targetSpeed: acceleration += (targetSpeed - velocity) / dt × force.
class ForceBuffer1DForce_ForceToTargetSpeed : public AutoSystemData<ForceBuffer1DForce_ForceToTargetSpeed> {
  KESTRUNE_COMPONENT(ForceBuffer1DForce_ForceToTargetSpeed, AutoSystemData<ForceBuffer1DForce_ForceToTargetSpeed>)

 public:
  struct Settings {
    static void DescribeFields(engine::FieldSet<Settings>& f);
    float targetSpeed = 3;  // units per second
    float force = 1;
  };
  static void DescribeFields(engine::FieldSet<ForceBuffer1DForce_ForceToTargetSpeed>& f);
  Settings settings;

  // PhysicsSystems 105.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Adds force to every body's acceleration.
class ForceBuffer1DForce_ConstantForce : public AutoSystemData<ForceBuffer1DForce_ConstantForce> {
  KESTRUNE_COMPONENT(ForceBuffer1DForce_ConstantForce, AutoSystemData<ForceBuffer1DForce_ConstantForce>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBuffer1DForce_ConstantForce>& f);
  float force = 0;  // units/s²

  // PhysicsSystems 106.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
