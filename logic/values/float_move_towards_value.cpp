/*
 * Moves each node's FloatValue toward a target value at a limited speed, with the step scaled by
 * the frame's delta time.
 */
#include "logic/values/float_move_towards_value.h"

#include <cmath>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "framework/system/system_registration.h"
#include "logic/values/node_references.h"
#include "scenes/values/float_int_value_utils.h"
#include "scenes/values/float_value.h"

namespace kestrune {

void FloatMoveTowardsValue::DescribeFields(engine::FieldSet<FloatMoveTowardsValue>& f) {
  f.Add("targetFloatObject", &FloatMoveTowardsValue::targetFloatObject)
      .Add("maxDeltaPerSecond", &FloatMoveTowardsValue::maxDeltaPerSecond, {0, 1e9});
}

void FloatMoveTowardsValue::Sys::OnUpdate() {
  const float dt = engine::Clock::deltaTime();
  ForEach<FloatMoveTowardsValue, FloatValue>([dt](FloatMoveTowardsValue& node, FloatValue& own) {
    const float target =
        FloatIntValueUtils::GetValue(NodeReferences::Source(node, node.targetFloatObject, "targetFloatObject"));
    const float step = node.maxDeltaPerSecond * dt;
    const float gap = target - own.value;
    // The comparison prevents overshoot. With a rate of 4 and dt 0.5 the step is 2: from 0 toward
    // 10 the value becomes 2, and from 9 it becomes 10, not 11. copysign gives the step the
    // direction of the gap, so falling works the same way.
    own.value = std::fabs(gap) <= step ? target : own.value + std::copysign(step, gap);
  });
}

template void engine::ComponentRegistry::Register<FloatMoveTowardsValue>();
template void SystemRegistry::Register<FloatMoveTowardsValue::Sys>(std::string_view);

}  // namespace kestrune
