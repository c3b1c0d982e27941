#include "physics/spring_utils.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"

namespace kestrune {

void SpringSettings::DescribeFields(engine::FieldSet<SpringSettings>& f) {
  f.Add("spring", &SpringSettings::spring, {0, 1e6}).Add("dampingRatio", &SpringSettings::dampingRatio, {0, 1e3});
}

glm::vec2 SpringUtils::GetAcceleration2(const SpringSettings& settings, const BodyState2& state,
                                        glm::vec2 targetPosition, float mass) {
  // A negative product would give a NaN damping; no damping is the sound reading.
  const float damping = settings.dampingRatio * 2.0f * std::sqrt(std::max(0.0f, settings.spring * mass));
  return -settings.spring * (state.position - targetPosition) - damping * state.velocity;
}

}  // namespace kestrune
