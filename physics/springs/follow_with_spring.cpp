/*
 * Turns the gap between an object and its led follow target into a damped spring pull, added to
 * the object's acceleration without touching its position or velocity.
 */
#include "physics/springs/follow_with_spring.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"
#include "geometry/components/motion/follow.h"
#include "geometry/components/motion/velocity_2d.h"
#include "physics/bodies/late_update_integration.h"
#include "physics/springs/spring_components.h"

namespace kestrune {

void FollowWithSpring::DescribeFields(engine::FieldSet<FollowWithSpring>& f) {
  f.Add("extrapolation", &FollowWithSpring::extrapolation, {-100, 100});
}

void FollowWithSpring::Sys::OnUpdate() {
  ForEach<FollowWithSpring, FollowTarget, SpringSettingsComponent, Velocity2D, Acceleration2D>(
      [](FollowWithSpring& c, FollowTarget& follow, SpringSettingsComponent& settings, Velocity2D& velocity,
         Acceleration2D& acceleration) {
        if (!follow.doFollow) return;
        // Damping acts on the object's full velocity, not on its speed relative to the target, so
        // a plain spring would trail a moving target. With spring 5 and ratio 1 the damping is
        // 4.47, a lag of 4.47 / 5 = 0.89 s of travel, which the lead offsets.
        const glm::vec2 target = follow.targetPosition + follow.targetVelocity * c.extrapolation;
        const glm::vec3 p = c.transform().position();
        const BodyState2 state{{p.x, p.y}, velocity.velocity};
        acceleration.acceleration += SpringUtils::GetAcceleration2(settings.springSettings, state, target, 1);
      });
}

template void engine::ComponentRegistry::Register<FollowWithSpring>();
template void SystemRegistry::Register<FollowWithSpring::Sys>(std::string_view);

}  // namespace kestrune
