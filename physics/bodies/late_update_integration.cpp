/*
 * Moves marked objects by their own velocity, without a rigid body. A first pass turns
 * acceleration into velocity and velocity into movement, and a second pass damps the velocity. The
 * first pass needs both Acceleration2D and Velocity2D, so an object with only a velocity is damped
 * but not moved.
 */
#include "physics/bodies/late_update_integration.h"

#include <cmath>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/loop/clock.h"
#include "framework/system/system_registration.h"
#include "geometry/components/motion/velocity_2d.h"

namespace kestrune {

void Acceleration2D::DescribeFields(engine::FieldSet<Acceleration2D>& f) {
  f.Add("acceleration", &Acceleration2D::acceleration, {-1e6, 1e6});
}
// A negative rate would grow the velocity without bound.
void Damping::DescribeFields(engine::FieldSet<Damping>& f) { f.Add("damping", &Damping::damping, {0, 1e3}); }

void IntergrateInLateUpdate::Sys::OnUpdate() {
  const float dt = engine::Clock::deltaTime();
  ForEach<IntergrateInLateUpdate, Acceleration2D, Velocity2D>(
      [dt](IntergrateInLateUpdate& c, Acceleration2D& acceleration, Velocity2D& velocity) {
        // Velocity is updated before the position uses it: from rest, an acceleration of 10 with
        // dt 0.1 gives velocity 1 and a step of 0.1 in this same frame.
        velocity.velocity += acceleration.acceleration * dt;
        engine::Transform& transform = c.transform();
        transform.SetPosition(transform.position() + glm::vec3(velocity.velocity * dt, 0));
        acceleration.acceleration = {0, 0};
      });
  ForEach<IntergrateInLateUpdate, Velocity2D, Damping>([dt](IntergrateInLateUpdate&, Velocity2D& velocity, Damping& damping) {
    // The exponential makes the decay independent of the frame rate and never reverses the
    // velocity: a damping of 1 leaves about 37% after one second.
    velocity.velocity *= std::exp(-damping.damping * dt);
  });
}

template void engine::ComponentRegistry::Register<Acceleration2D>();
template void engine::ComponentRegistry::Register<Damping>();
template void engine::ComponentRegistry::Register<IntergrateInLateUpdate>();
template void SystemRegistry::Register<IntergrateInLateUpdate::Sys>(std::string_view);

}  // namespace kestrune
