#pragma once

#include <cstdint>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/loop/behaviour.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "physics/springs/spring_utils.h"

namespace kestrune {

// Turns the object's hinge back toward targetAngle with a damped angular spring, by a pure
// couple about the hinge's pivot. It acts on the engine's fixed step, at most once for each
// world step: fixed steps that come before the same world step (the world steps only in the
// physics tick) would otherwise pile up their forces.
class HingeSpring : public engine::Behaviour {
  KESTRUNE_COMPONENT(HingeSpring, engine::Behaviour)

 public:
  static void DescribeFields(engine::FieldSet<HingeSpring>& f);
  engine::Handle<engine::HingeJoint2D> joint;  // the object's own, looked up once on first use
  engine::Handle<engine::Rigidbody2D> rb;
  // Degrees: the connected body's rotation relative to this one's (the world's, without one).
  float targetAngle = 0;
  SpringSettings springSettings{100, 1};
  bool init = false;

  void FixedUpdate() override;
  // The spring's angle now, in degrees: the connected body's rotation relative to this one's.
  float CurrentAngle() const;

 private:
  void Init();
  std::uint64_t appliedAtStep_ = UINT64_MAX;  // the world step count when it last acted
};

}  // namespace kestrune
