/*
 * Builds a float range from two separate floats and measures a range as a whole number. The two
 * systems meet in FloatRangeComponent: one writes its ends, the other reads them. When both work
 * on the same range, the writer has to run first, or the integer is based on the ends of the
 * previous update.
 */
#include "logic/sources/range_values.h"

#include <cmath>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "scenes/values/float_int_value_utils.h"
#include "scenes/values/float_range_component.h"
#include "scenes/values/float_value.h"
#include "scenes/values/int_value.h"

namespace kestrune {

void FloatValuesToRange::DescribeFields(engine::FieldSet<FloatValuesToRange>& f) {
  f.Add("padding", &FloatValuesToRange::padding, {-1e6, 1e6})
      .Add("minFloatObject", &FloatValuesToRange::minFloatObject)
      .Add("maxFloatObject", &FloatValuesToRange::maxFloatObject);
}

void RangeToIntValue::DescribeFields(engine::FieldSet<RangeToIntValue>& f) {
  f.Add("rangeObject", &RangeToIntValue::rangeObject);
}

void FloatValuesToRange::Sys::OnUpdate() {
  ForEach<FloatValuesToRange, FloatRangeComponent>([](FloatValuesToRange& node, FloatRangeComponent& target) {
    // Set but destroyed counts as an authoring error, as for every node.
    if (node.minFloatObject.instanceId() != 0) {
      const auto& object = RequireObject(node.minFloatObject, node.gameObject(), "minFloatObject");
      // Padding moves the ends apart: 2 and 5 with padding 0.5 give 1.5 and 5.5. Negative padding
      // moves them together and can swap their order: with -2 they become 4 and 3.
      target.range.min = RequireComponent<FloatValue>(object, "FloatValuesToRange.minFloatObject").value - node.padding;
    }
    // Handled apart from the minimum, so a node with one object set leaves the other end as it
    // was.
    if (node.maxFloatObject.instanceId() != 0) {
      const auto& object = RequireObject(node.maxFloatObject, node.gameObject(), "maxFloatObject");
      target.range.max = RequireComponent<FloatValue>(object, "FloatValuesToRange.maxFloatObject").value + node.padding;
    }
  });
}

void RangeToIntValue::Sys::OnUpdate() {
  ForEach<RangeToIntValue, IntValue>([](RangeToIntValue& node, IntValue& value) {
    const auto& object = RequireObject(node.rangeObject, node.gameObject(), "rangeObject");
    const FloatRange& range = RequireComponent<FloatRangeComponent>(object, "RangeToIntValue.rangeObject").range;
    // Widening max first makes the subtraction run in double. The absolute value gives swapped
    // ends such as 4 and 3 the length 1, and a length of 2.5 rounds to 2.
    value.value = FloatIntValueUtils::ToIntRounded(std::abs(static_cast<double>(range.max) - range.min));
  });
}

template void engine::ComponentRegistry::Register<FloatValuesToRange>();
template void engine::ComponentRegistry::Register<RangeToIntValue>();
template void SystemRegistry::Register<FloatValuesToRange::Sys>(std::string_view);
template void SystemRegistry::Register<RangeToIntValue::Sys>(std::string_view);

}  // namespace kestrune
