#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A body that moves along one dimension (a line, or a fall toward the ground). The falling
// sub-object of a character reads and writes position as the remaining fall distance.
class PhysicsBody1D : public AutoSystemData<PhysicsBody1D> {
  KESTRUNE_COMPONENT(PhysicsBody1D, AutoSystemData<PhysicsBody1D>)

 public:
  static void DescribeFields(engine::FieldSet<PhysicsBody1D>& f);

  float position = 0;    // world units along the body's dimension
  bool isFixed = false;  // a fixed body is neither accelerated nor moved by the integration
  float drag = 0;        // 1/s, exponential decay rate of the velocity
  float velocity = 0;    // units per second
  float acceleration = 0;  // units/s², summed by the forces during a physics step, 0 outside one
  float lastPosition = 0;  // position at the start of the last physics step
  bool lastPositionWasSet = false;
};

// A constant force (like gravity) on the PhysicsBody1D of its object.
class PhysicsConstantForce1D : public AutoSystemData<PhysicsConstantForce1D> {
  KESTRUNE_COMPONENT(PhysicsConstantForce1D, AutoSystemData<PhysicsConstantForce1D>)

 public:
  static void DescribeFields(engine::FieldSet<PhysicsConstantForce1D>& f);

  float force = -9.81f;  // units/s² added to the body's acceleration in each physics step
};

// Adds every constant force to its body's acceleration (physics order 98).
struct Physics1DConstantForceSystem_FixedUpdate : UpdateSystem {
  void OnUpdate() override;
};

// Advances every free body in ten sub-steps of the physics step and clears the accelerations
// (physics order 109). Bodies on lines would also resolve their contacts here; nothing puts a
// body on a line yet, so every body moves on its own.
struct Physics1DIntegrateSystem_LateFixedUpdate : UpdateSystem {
  void OnUpdate() override;
  static constexpr int kSubSteps = 10;
};

}  // namespace kestrune
