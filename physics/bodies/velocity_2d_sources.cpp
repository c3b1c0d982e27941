/*
 * Supplies Velocity2D for objects that something else moves, from one of two sources. One system
 * copies the velocity of the object's rigid body; the other divides the distance covered since the
 * previous update by the frame time. The second depends on lastFramePos, which is set on enable
 * and renewed at the end of every update.
 */
#include "physics/bodies/velocity_2d_sources.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/loop/clock.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/motion/velocity_2d.h"

namespace kestrune {

void Velocity2DFromMovementSinceLastFrame::DescribeFields(engine::FieldSet<Velocity2DFromMovementSinceLastFrame>& f) {
  f.Add("multiplier", &Velocity2DFromMovementSinceLastFrame::multiplier, {-1e3, 1e3});
}

void Velocity2DFromPhysicsSystem::OnUpdateInstance(Velocity2D& velocity) {
  // Without a body the old value stays, so a velocity written by other code survives.
  if (auto* body = velocity.GetComponent<engine::Rigidbody2D>()) velocity.velocity = body->velocity();
}

void Velocity2DFromMovementSinceLastFrame::OnEnable() {
  AutoSystemData<Velocity2DFromMovementSinceLastFrame>::OnEnable();
  // Taken anew on each enable, so distance covered while disabled is not measured as speed.
  lastFramePos = CurrentPosition();
}

glm::vec2 Velocity2DFromMovementSinceLastFrame::CurrentPosition() const {
  if (const auto* position = GetComponent<Position2D>()) return position->position;
  const glm::vec3 p = transform().position();
  return {p.x, p.y};
}

void Velocity2DFromMovementSinceLastFrame::Sys::OnUpdateInstance(Velocity2DFromMovementSinceLastFrame& c) {
  const glm::vec2 position = c.CurrentPosition();
  const float dt = engine::Clock::deltaTime();
  // Going from x 1 to x 1.5 in 0.02 s with multiplier 1 gives 25 units per second.
  auto* velocity = c.GetComponent<Velocity2D>();
  // A paused or empty frame moves nothing and has no speed to measure.
  if (velocity && dt > 0) velocity->velocity = (position - c.lastFramePos) / dt * c.multiplier;
  // Stored even when no velocity was written; otherwise movement during a zero-length frame would
  // be added to the next frame's distance and show up as a spike.
  c.lastFramePos = position;
}

template void engine::ComponentRegistry::Register<Velocity2DFromMovementSinceLastFrame>();
template void SystemRegistry::Register<Velocity2DFromPhysicsSystem>(std::string_view);
template void SystemRegistry::Register<Velocity2DFromMovementSinceLastFrame::Sys>(std::string_view);

}  // namespace kestrune
