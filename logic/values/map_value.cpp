/*
 * Turns an input object's value into the node's own value, either through the sibling
 * ValueMappingComponent's ranges or through an animation curve. Both systems look the input up
 * with NodeReferences::Source, which throws when it is unset or destroyed. The curve variant also
 * follows object references and is stricter about what the input must carry.
 */
#include "logic/values/map_value.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/files/animation_curve_field.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/instantiation/object_reference.h"
#include "framework/system/system_registration.h"
#include "logic/values/node_references.h"
#include "logic/values/value_mapping.h"
#include "scenes/values/float_int_value_utils.h"
#include "scenes/values/float_value.h"
#include "scenes/values/int_value.h"

namespace kestrune {

void MapValue::DescribeFields(engine::FieldSet<MapValue>& f) { f.Add("inputObject", &MapValue::inputObject); }

void MapValue::Sys::OnUpdate() {
  ForEach<MapValue, ValueMappingComponent>([](MapValue& node, ValueMappingComponent& mapping) {
    // The mapping is read afresh each frame, so bounds that ValueMappingComponentSource wrote
    // earlier in the frame already apply.
    const engine::GameObject& input = NodeReferences::Source(node, node.inputObject, "inputObject");
    FloatIntValueUtils::SetValue(node.gameObject(),
                                 MappedValueUtil::MapClamped(mapping.valueMapping, FloatIntValueUtils::GetValue(input)));
  });
}

void MapValueWithCurve::DescribeFields(engine::FieldSet<MapValueWithCurve>& f) {
  f.Add("inputObject", &MapValueWithCurve::inputObject).Add("curve", &MapValueWithCurve::curve);
}

void MapValueWithCurve::Sys::OnUpdateInstance(MapValueWithCurve& node) {
  engine::GameObject& named = NodeReferences::Source(node, node.inputObject, "inputObject");
  engine::GameObject* input = ObjectReferenceUtils::GetObjectOrReference(&named);
  // named is kept apart from input so that the error can tell which object the failed chain
  // started from.
  if (!input)
    throw std::runtime_error(fmt::format("MapValueWithCurve on '{}': the object references from '{}' lead to no object",
                                         node.gameObject().name(), named.name()));
  if (node.curve.empty())
    throw std::runtime_error(fmt::format("MapValueWithCurve on '{}': the curve has no keys", node.gameObject().name()));
  // The input must have a FloatValue; one with only an IntValue throws here, while MapValue reads
  // its input through FloatIntValueUtils.
  const float result = node.curve.Evaluate(NodeReferences::Value<FloatValue>(node, *input).value);
  engine::GameObject& own = node.gameObject();
  // Each output is optional: a node with both gets both, and a node with neither changes nothing
  // and raises no error.
  if (auto* f = own.GetComponent<FloatValue>()) f->value = result;
  // Rounded from the curve's result itself, so it does not depend on a FloatValue being there.
  if (auto* i = own.GetComponent<IntValue>()) i->value = FloatIntValueUtils::ToIntRounded(result);
}

template void engine::ComponentRegistry::Register<MapValue>();
template void engine::ComponentRegistry::Register<MapValueWithCurve>();
template void SystemRegistry::Register<MapValue::Sys>(std::string_view);
template void SystemRegistry::Register<MapValueWithCurve::Sys>(std::string_view);

}  // namespace kestrune
