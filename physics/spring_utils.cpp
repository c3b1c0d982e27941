#include "physics/spring_utils.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"

namespace kestrune {

// Authored springs are stepped in steps of up to 1/60 s (velocity first, then position). That stays
// stable while step^2 x spring + 2 x step x damping < 4; at the bounds here it is 2.8, while a stiffer
// spring or a heavier damping would swing the body further each step until its numbers overflow.
void SpringSettings::DescribeFields(engine::FieldSet<SpringSettings>& f) {
  f.Add("spring", &SpringSettings::spring, {0, 400}).Add("dampingRatio", &SpringSettings::dampingRatio, {0, 2});
}

void SpringState2D::DescribeFields(engine::FieldSet<SpringState2D>&) {}

glm::vec2 SpringUtils::GetAcceleration2(const SpringSettings& settings, const BodyState2& state,
                                        glm::vec2 targetPosition, float mass) {
  // A negative product would give a NaN damping; no damping is the sound reading.
  const float damping = settings.dampingRatio * 2.0f * std::sqrt(std::max(0.0f, settings.spring * mass));
  return -settings.spring * (state.position - targetPosition) - damping * state.velocity;
}

void SpringUtils::Step(SpringState2D& spring, const SpringSettings& settings, float dt) {
  spring.prevState = spring.state;
  const glm::vec2 a = GetAcceleration2(settings, spring.state, spring.targetPos, 1);
  spring.state.velocity += a * dt;
  spring.state.position += spring.state.velocity * dt;
}

void SpringUtils::ResetAtPosition(SpringState2D& spring, glm::vec2 position) {
  spring.state = {position, glm::vec2(0.0f)};
  spring.prevState = spring.state;
}

}  // namespace kestrune
