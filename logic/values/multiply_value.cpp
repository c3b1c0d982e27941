/*
 * Multiplies the values of two referenced objects as floats and stores the product on the node's
 * own object; an unset or destroyed reference throws before anything is written.
 */
#include "logic/values/multiply_value.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "logic/values/node_references.h"
#include "scenes/values/float_int_value_utils.h"

namespace kestrune {

void MultiplyValue::DescribeFields(engine::FieldSet<MultiplyValue>& f) {
  f.Add("valueObject1", &MultiplyValue::valueObject1).Add("valueObject2", &MultiplyValue::valueObject2);
}

void MultiplyValue::Sys::OnUpdateInstance(MultiplyValue& node) {
  // Int sources go through float too, unlike in DoMath: 16777217 is read as 16777216, the nearest
  // float.
  const float a = FloatIntValueUtils::GetValue(NodeReferences::Source(node, node.valueObject1, "valueObject1"));
  const float b = FloatIntValueUtils::GetValue(NodeReferences::Source(node, node.valueObject2, "valueObject2"));
  FloatIntValueUtils::SetValue(node.gameObject(), a * b);
}

template void engine::ComponentRegistry::Register<MultiplyValue>();
template void SystemRegistry::Register<MultiplyValue::Sys>(std::string_view);

}  // namespace kestrune
