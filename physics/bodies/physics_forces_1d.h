#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "physics/springs/spring_utils.h"

namespace kestrune {

// Friction on the PhysicsBody1D of its object: the acceleration that would stop the body within
// one physics step, scaled by frictionCoefficient and capped at maxFrictionForce.
class PhysicsFriction1D : public AutoSystemData<PhysicsFriction1D> {
  KESTRUNE_COMPONENT(PhysicsFriction1D, AutoSystemData<PhysicsFriction1D>)

 public:
  static void DescribeFields(engine::FieldSet<PhysicsFriction1D>& f);
  float maxFrictionForce = 100;  // units/s²
  float frictionCoefficient = 1;
};

// PhysicsSystems 97.
struct Physics1DFrictionSystem_FixedUpdate : UpdateSystem {
  void OnUpdate() override;
};

// A constant force (like gravity) on the PhysicsBody1D of its object.
class PhysicsConstantForce1D : public AutoSystemData<PhysicsConstantForce1D> {
  KESTRUNE_COMPONENT(PhysicsConstantForce1D, AutoSystemData<PhysicsConstantForce1D>)

 public:
  static void DescribeFields(engine::FieldSet<PhysicsConstantForce1D>& f);
  float force = -9.81f;  // units/s² added to the body's acceleration in each physics step
};

// Adds every constant force to its body's acceleration (PhysicsSystems 98).
struct Physics1DConstantForceSystem_FixedUpdate : UpdateSystem {
  void OnUpdate() override;
};

// A damped spring of unit mass pulling the PhysicsBody1D of its object toward targetPos.
class PhysicsSpring1D : public AutoSystemData<PhysicsSpring1D> {
  KESTRUNE_COMPONENT(PhysicsSpring1D, AutoSystemData<PhysicsSpring1D>)

 public:
  static void DescribeFields(engine::FieldSet<PhysicsSpring1D>& f);
  float targetPos = 0;
  SpringSettings springSettings{100, 0.5f};

  // PhysicsSystems 99.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
