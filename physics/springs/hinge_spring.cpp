#include "physics/springs/hinge_spring.h"

#include <cmath>
#include <glm/vec3.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/loop/clock.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_limits.h"
#include "physics/bodies/rigidbody_extensions.h"

namespace kestrune {

void HingeSpring::DescribeFields(engine::FieldSet<HingeSpring>& f) {
  f.Add("targetAngle", &HingeSpring::targetAngle, engine::PhysicsLimits::kAngle)
      .Add("springSettings", &HingeSpring::springSettings);
}

void HingeSpring::Init() {
  if (init) return;
  init = true;
  joint = GetComponent<engine::HingeJoint2D>();
  rb = GetComponent<engine::Rigidbody2D>();
}

// The joint measures this body against the connected one (its angle and the limits); the spring
// turns the other way round, so the angle and the relative speed below agree in sign and the
// couple restores.
float HingeSpring::CurrentAngle() const {
  const engine::HingeJoint2D* j = joint.get();
  return j ? -(j->referenceAngle() + j->jointAngle()) : 0.0f;
}

void HingeSpring::FixedUpdate() {
  Init();
  engine::HingeJoint2D* j = joint.get();
  engine::Rigidbody2D* own = rb.get();
  if (!j || !own || !j->joint()) return;
  const std::uint64_t step = engine::Physics2D::stepCount();
  if (step == appliedAtStep_) return;  // already acted for the coming world step

  engine::Rigidbody2D* connected = j->connectedBody.get();
  const float omegaA = own->angularVelocity();  // degrees per second, as the angle
  float inertia = own->inertia();
  float omegaC = 0;
  if (connected) {
    omegaC = connected->angularVelocity();
    inertia += connected->inertia();
  }
  if (!(inertia > 0) || !std::isfinite(inertia)) return;

  const float alpha = SpringUtils::GetAcceleration1(springSettings, BodyState1{CurrentAngle(), omegaC - omegaA},
                                                    targetAngle, 1.0f / inertia);
  const float tau = alpha * engine::Clock::deltaTime();
  if (!std::isfinite(tau)) return;
  const glm::vec3 p = gameObject().transform().TransformPoint(glm::vec3(j->anchor, 0.0f));
  const glm::vec2 pivot(p.x, p.y);
  appliedAtStep_ = step;
  if (connected) {
    RigidbodyExtensions::AddTorqueAtPosition(*own, 0.5f * tau, pivot);
    RigidbodyExtensions::AddTorqueAtPosition(*connected, -0.5f * tau, pivot);
  } else {
    RigidbodyExtensions::AddTorqueAtPosition(*own, tau, pivot);
  }
}

template void engine::ComponentRegistry::Register<HingeSpring>();

}  // namespace kestrune
