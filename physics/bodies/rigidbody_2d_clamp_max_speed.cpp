#include "physics/bodies/rigidbody_2d_clamp_max_speed.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void Rigidbody2DClampMaxSpeed::DescribeFields(engine::FieldSet<Rigidbody2DClampMaxSpeed>& f) {
  // A negative limit would turn every body round; the file refuses it.
  f.Add("maxSpeed", &Rigidbody2DClampMaxSpeed::maxSpeed, {0.0, engine::PhysicsLimits::kSpeed.max});
}

void Rigidbody2DClampMaxSpeed::Sys::OnUpdateInstance(Rigidbody2DClampMaxSpeed& clamp) {
  auto* body = clamp.GetComponent<engine::Rigidbody2D>();
  if (!body) return;
  const glm::vec2 v = body->velocity();
  const float speed = glm::length(v);
  const float maxSpeed = std::max(clamp.maxSpeed, 0.0f);  // set from code below 0: stops the body
  // Only a speed above the limit (so never the zero vector) is divided by.
  if (speed > maxSpeed) body->SetVelocity(v * (maxSpeed / speed));
}

template void engine::ComponentRegistry::Register<Rigidbody2DClampMaxSpeed>();
template void SystemRegistry::Register<Rigidbody2DClampMaxSpeed::Sys>(std::string_view);

}  // namespace kestrune
