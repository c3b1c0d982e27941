/*
 * Jitters a buffer by adding an independent random vector to each force on every tick. The loop is
 * a plain serial one because each element takes its draws from a shared source, and the order of
 * the draws decides which element gets which vector.
 */
#include "physics/forces/force_buffer_force_random.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_limits.h"
#include "engine/platform/random.h"
#include "framework/system/system_registration.h"
#include "physics/forces/force_buffer.h"

namespace kestrune {

void ForceBufferForce_Random::DescribeFields(engine::FieldSet<ForceBufferForce_Random>& f) {
  f.Add("forceMultiplier", &ForceBufferForce_Random::forceMultiplier, engine::PhysicsLimits::kForce);
}

void ForceBufferForce_RandomSystem::OnUpdate() {
  ForEach<ForceBufferForce_Random, ForceBuffer>([](ForceBufferForce_Random& random, ForceBuffer& buffer) {
    for (glm::vec2& F : buffer.forces) {
      const float angle = engine::Random::Range(0.0f, glm::two_pi<float>());
      // Half the radius encloses a quarter of the disc, so a draw of 0.25 must map to 0.5, which
      // the root does. Using the draw itself would crowd the points toward the centre.
      const float radius = std::sqrt(engine::Random::value());  // sqrt: uniform over the area
      F += glm::vec2(std::cos(angle), std::sin(angle)) * radius * random.forceMultiplier;
    }
  });
}

template void engine::ComponentRegistry::Register<ForceBufferForce_Random>();
template void SystemRegistry::Register<ForceBufferForce_RandomSystem>(std::string_view);

}  // namespace kestrune
