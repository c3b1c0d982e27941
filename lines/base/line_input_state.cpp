/*
 * Brings the drag velocities at both ends of a line to rest at a constant rate, each on its own,
 * so the faster end takes longer to stop.
 */
#include "lines/base/line_input_state.h"

#include <algorithm>
#include <cmath>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void LineInputState::DescribeFields(engine::FieldSet<LineInputState>& f) {
  f.Add("resetSpeed", &LineInputState::resetSpeed, {0, 1e6f});
}

namespace {
// current moved toward target by at most maxDelta, landing on it when closer.
glm::vec2 MoveTowards(glm::vec2 current, glm::vec2 target, float maxDelta) {
  const glm::vec2 d = target - current;
  const float distance = std::sqrt(d.x * d.x + d.y * d.y);
  // Returning the target itself prevents overshoot and keeps a zero distance out of the division
  // below.
  if (distance <= maxDelta || distance == 0) return target;
  // From (3, 4) toward zero with maxDelta 1, the distance is 5 and the result (2.4, 3.2).
  return current + d / distance * maxDelta;
}
}  // namespace

void LineInputState::ResetSys::OnUpdateInstance(LineInputState& state) {
  // At resetSpeed 30 a frame of 0.02 s gives a step of 0.6. The floor at zero stops a negative
  // product from speeding the velocities up.
  const float step = std::max(0.0f, engine::Clock::deltaTime() * state.resetSpeed);
  state.startInputVelocity = MoveTowards(state.startInputVelocity, {0, 0}, step);
  state.endInputVelocity = MoveTowards(state.endInputVelocity, {0, 0}, step);
}

template void engine::ComponentRegistry::Register<LineInputState>();
template void SystemRegistry::Register<LineInputState::ResetSys>(std::string_view);

}  // namespace kestrune
