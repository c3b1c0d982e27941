/*
 * Scales forces that are already in a buffer by a factor that depends on where each element lies
 * along a direction. Both systems project the position on the direction, map the result from the
 * input range to the output range and multiply. Since they multiply, they have to run after the
 * sources they should fade; a force added later keeps its full size, and a zero force stays zero.
 */
#include "physics/forces/force_buffer_fade_in_on_direction.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_limits.h"
#include "framework/system/system_registration.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_direction.h"
#include "physics/forces/force_jobs.h"

namespace kestrune {

using engine::PhysicsLimits::kCoordinate;
using engine::PhysicsLimits::kForce;

void ForceBufferFadeInOnDirection::DescribeFields(engine::FieldSet<ForceBufferFadeInOnDirection>& f) {
  using S = ForceBufferFadeInOnDirection;
  f.Add("directionObject", &S::directionObject)
      .Add("inputRange", &S::inputRange, kCoordinate)
      .Add("outputRange", &S::outputRange, kForce)
      .Add("center", &S::center, kCoordinate);
}

void ForceBufferFadeInOnDirectionAbs::DescribeFields(engine::FieldSet<ForceBufferFadeInOnDirectionAbs>& f) {
  using S = ForceBufferFadeInOnDirectionAbs;
  f.Add("directionObject", &S::directionObject)
      .Add("inputRange", &S::inputRange, kCoordinate)
      .Add("outputRange", &S::outputRange, kForce);
}

void ForceBufferFadeInOnDirection::Sys::OnUpdate() {
  ForEach<ForceBufferFadeInOnDirection, ForceBuffer>([](ForceBufferFadeInOnDirection& fade, ForceBuffer& buffer) {
    // The direction is used at the length it comes with: at length 2 the projection, and so the
    // value mapped, is doubled.
    const glm::vec2 d = ForceDirectionOf(fade.directionObject);
    const glm::vec2 center = fade.center;
    const FloatRange in = fade.inputRange, out = fade.outputRange;
    const glm::vec2* p = buffer.positions.data();
    glm::vec2* F = buffer.forces.data();
    // With center (2, 0) and d (1, 0), an element at (5, 1) is mapped from 3.
    ForceJobs::ForEachElement(buffer.length(), 32,
                              [=](int i) { F[i] *= FloatRangeUtils::Map(in, out, glm::dot(p[i] - center, d)); });
  });
}

void ForceBufferFadeInOnDirectionAbs::Sys::OnUpdate() {
  ForEach<ForceBufferFadeInOnDirectionAbs, ForceBuffer>([](ForceBufferFadeInOnDirectionAbs& fade, ForceBuffer& buffer) {
    const glm::vec2 d = ForceDirectionOf(fade.directionObject);
    const FloatRange in = fade.inputRange, out = fade.outputRange;
    const glm::vec2* p = buffer.positions.data();
    glm::vec2* F = buffer.forces.data();
    // The absolute value treats both sides of the origin alike: with d (1, 0), elements at (-5, 1)
    // and (5, 1) both map from 5.
    ForceJobs::ForEachElement(buffer.length(), 32,
                              [=](int i) { F[i] *= FloatRangeUtils::Map(in, out, std::fabs(glm::dot(p[i], d))); });
  });
}

template void engine::ComponentRegistry::Register<ForceBufferFadeInOnDirection>();
template void engine::ComponentRegistry::Register<ForceBufferFadeInOnDirectionAbs>();
template void SystemRegistry::Register<ForceBufferFadeInOnDirection::Sys>(std::string_view);
template void SystemRegistry::Register<ForceBufferFadeInOnDirectionAbs::Sys>(std::string_view);

}  // namespace kestrune
