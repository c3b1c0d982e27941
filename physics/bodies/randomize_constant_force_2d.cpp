/*
 * Varies the ConstantForce2D on its object once, on waking, and leaves the applying of force and
 * torque to that component.
 */
#include "physics/bodies/randomize_constant_force_2d.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/constant_force_2d.h"
#include "engine/physics/physics_limits.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace kestrune {

void RandomizeConstantForce2D::DescribeFields(engine::FieldSet<RandomizeConstantForce2D>& f) {
  f.Add("maxForce", &RandomizeConstantForce2D::maxForce, engine::PhysicsLimits::kForce)
      .Add("maxTorque", &RandomizeConstantForce2D::maxTorque, engine::PhysicsLimits::kForce);
}

void RandomizeConstantForce2D::Awake() {
  auto* constantForce = GetComponent<engine::ConstantForce2D>();
  if (!constantForce) {
    engine::Log::Error(fmt::format("RandomizeConstantForce2D on '{}' needs a ConstantForce2D", gameObject().name()));
    return;
  }
  // Separate statements keep the order of the draws fixed; C++ leaves the order open for arguments
  // of a single constructor call.
  const float x = engine::Random::Range(-maxForce.x, maxForce.x);
  const float y = engine::Random::Range(-maxForce.y, maxForce.y);
  // An authored force stays the centre of the spread: 5 with a maxForce of 2 ends between 3 and 7.
  // An authored torque is replaced below.
  constantForce->force += glm::vec2(x, y);
  constantForce->torque = engine::Random::Range(-maxTorque, maxTorque);
}

template void engine::ComponentRegistry::Register<RandomizeConstantForce2D>();

}  // namespace kestrune
