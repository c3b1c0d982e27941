/*
 * Narrows a BoolValue to the time a turning stream is Interactive. It has its own system instead
 * of ConditionSystem: ForEach pairs the condition with a BoolValue, so an object without one is
 * passed over where ConditionSystem would throw.
 */
#include "logic/conditions/condition_streams.h"

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "lines/streams/turning_stream_state.h"
#include "logic/conditions/condition_lookup.h"
#include "scenes/values/bool_value.h"

namespace kestrune {

void Condition_IsTurningStreamInteractive::DescribeFields(engine::FieldSet<Condition_IsTurningStreamInteractive>& f) {
  f.Add("turningStreamState", &Condition_IsTurningStreamInteractive::turningStreamState);
}

bool Condition_IsTurningStreamInteractive::Evaluate() const {
  return conditions::NeedOn<TurningStreamState>(turningStreamState, *this, "turningStreamState").state ==
         TurningStreamState::State::Interactive;
}

void Condition_IsTurningStreamInteractive::Sys::OnUpdate() {
  ForEach<Condition_IsTurningStreamInteractive, BoolValue>(
      [](Condition_IsTurningStreamInteractive& condition, BoolValue& value) {
        // The short-circuit skips Evaluate once the value is false, so an unset turningStreamState
        // throws only while the value is still true.
        value.isTrue = value.isTrue && condition.Evaluate();
      });
}

template void engine::ComponentRegistry::Register<Condition_IsTurningStreamInteractive>();
template void SystemRegistry::Register<Condition_IsTurningStreamInteractive::Sys>(std::string_view);

}  // namespace kestrune
