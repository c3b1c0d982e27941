/*
 * Holds the range-to-range mapping used by MapValue and the system that can drive its four bounds
 * from other objects. Each frame ValueMappingComponentSource copies the values of its set objects
 * into the sibling component's ValueMapping; MapClamped later turns a value into its place in the
 * input range and that into an output.
 */
#include "logic/values/value_mapping.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/math/float_math.h"
#include "scenes/values/float_int_value_utils.h"

namespace kestrune {

void ValueMapping::DescribeFields(engine::FieldSet<ValueMapping>& f) {
  f.Add("inputRange", &ValueMapping::inputRange, {-1e9, 1e9}).Add("outputRange", &ValueMapping::outputRange, {-1e9, 1e9});
}

// With input 10..20 and output 0..100, 15 gives t = 0.5 and the result 50; 25 is clamped to t = 1
// and gives 100.
float MappedValueUtil::MapClamped(const ValueMapping& mapping, float value) {
  const float t = InverseLerp(mapping.inputRange.min, mapping.inputRange.max, value);
  return Lerp(mapping.outputRange.min, mapping.outputRange.max, t);
}

void ValueMappingComponent::DescribeFields(engine::FieldSet<ValueMappingComponent>& f) {
  // ValueMapping is no component itself: it is described as a nested field, through its own
  // DescribeFields.
  f.Add("valueMapping", &ValueMappingComponent::valueMapping);
}

void ValueMappingComponentSource::DescribeFields(engine::FieldSet<ValueMappingComponentSource>& f) {
  f.Add("inputMinObject", &ValueMappingComponentSource::inputMinObject)
      .Add("inputMaxObject", &ValueMappingComponentSource::inputMaxObject)
      .Add("outputMinObject", &ValueMappingComponentSource::outputMinObject)
      .Add("outputMaxObject", &ValueMappingComponentSource::outputMaxObject);
}

void ValueMappingComponentSource::Sys::OnUpdate() {
  ForEach<ValueMappingComponentSource, ValueMappingComponent>(
      [](ValueMappingComponentSource& source, ValueMappingComponent& target) {
        ValueMapping& mapping = target.valueMapping;
        // Pairs each handle with the address of the bound it drives, so the loop writes straight
        // into the live component.
        const std::pair<const engine::Handle<engine::GameObject>*, float*> bounds[] = {
            {&source.inputMinObject, &mapping.inputRange.min},
            {&source.inputMaxObject, &mapping.inputRange.max},
            {&source.outputMinObject, &mapping.outputRange.min},
            {&source.outputMaxObject, &mapping.outputRange.max}};
        // An unset or destroyed object is passed over without an error. Its bound then keeps the
        // last value written, which may come from an earlier frame rather than from the scene.
        for (const auto& [object, bound] : bounds)
          if (const engine::GameObject* from = object->get()) *bound = FloatIntValueUtils::GetValue(*from);
      });
}


template void engine::ComponentRegistry::Register<ValueMappingComponent>();
template void engine::ComponentRegistry::Register<ValueMappingComponentSource>();
template void SystemRegistry::Register<ValueMappingComponentSource::Sys>(std::string_view);

}  // namespace kestrune
