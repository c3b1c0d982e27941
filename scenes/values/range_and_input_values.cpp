/*
 * Binds one member of each of two components to a named field with numeric limits, and explicitly
 * instantiates both registrations so that this translation unit emits them for callers elsewhere.
 */
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "scenes/values/float_range_component.h"
#include "scenes/values/last_input_time.h"

namespace kestrune {

void FloatRangeComponent::DescribeFields(engine::FieldSet<FloatRangeComponent>& f) {
  f.Add("range", &FloatRangeComponent::range, {-1e9, 1e9});
}

void LastInputTime::DescribeFields(engine::FieldSet<LastInputTime>& f) {
  f.Add("lastInputTime", &LastInputTime::lastInputTime, {-1e10, 1e9});
}

template void engine::ComponentRegistry::Register<FloatRangeComponent>();
template void engine::ComponentRegistry::Register<LastInputTime>();

}  // namespace kestrune
