/*
 * Feeds time readings into sibling FloatValues: the engine clock's time, or the last input time
 * held by another object. Neither system accumulates, so whatever else is written to the value
 * lasts only until the next update.
 */
#include "logic/sources/time_sources.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "scenes/values/float_value.h"
#include "scenes/values/last_input_time.h"

namespace kestrune {

void LastInputTimeToFloat::DescribeFields(engine::FieldSet<LastInputTimeToFloat>& f) {
  f.Add("inputObject", &LastInputTimeToFloat::inputObject);
}

void TimeToFloat::Sys::OnUpdate() {
  // Read once before the loop, so all instances get the same time.
  const float time = engine::Clock::time();
  ForEach<TimeToFloat, FloatValue>([time](TimeToFloat&, FloatValue& value) { value.value = time; });
}

void LastInputTimeToFloat::Sys::OnUpdate() {
  ForEach<LastInputTimeToFloat, FloatValue>([](LastInputTimeToFloat& source, FloatValue& value) {
    const engine::GameObject& input = RequireObject(source.inputObject, source.gameObject(), "inputObject");
    // This is the stored reading itself, not the time that has passed since the input.
    value.value = RequireComponent<LastInputTime>(input, "LastInputTimeToFloat.inputObject").lastInputTime;
  });
}

template void engine::ComponentRegistry::Register<TimeToFloat>();
template void engine::ComponentRegistry::Register<LastInputTimeToFloat>();
template void SystemRegistry::Register<TimeToFloat::Sys>(std::string_view);
template void SystemRegistry::Register<LastInputTimeToFloat::Sys>(std::string_view);

}  // namespace kestrune
