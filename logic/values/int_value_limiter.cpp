/*
 * Three nodes that work on int values: one caps its own IntValue, one supplies that cap from
 * another object, and one reports the change of another object's IntValue. The cap travels through
 * IntValueLimiter::maxCount, so IntValueToIntValueMax has to run before the limiter for a new cap
 * to count in the same frame. Missing objects or components raise the NodeReferences errors.
 */
#include "logic/values/int_value_limiter.h"

#include <algorithm>
#include <limits>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "logic/values/node_references.h"
#include "scenes/values/int_value.h"

namespace kestrune {

void IntValueLimiter::DescribeFields(engine::FieldSet<IntValueLimiter>& f) { f.Add("maxCount", &IntValueLimiter::maxCount); }

void IntValueLimiter::Sys::OnUpdateInstance(IntValueLimiter& node) {
  IntValue& own = NodeReferences::Value<IntValue>(node, node.gameObject());
  // Only an upper bound: with maxCount 5, 8 becomes 5 while -3 stays. A negative maxCount pulls
  // the value below zero.
  own.value = std::min(node.maxCount, own.value);
}

void IntValueToIntValueMax::DescribeFields(engine::FieldSet<IntValueToIntValueMax>& f) {
  f.Add("sourceObject", &IntValueToIntValueMax::sourceObject);
}

void IntValueToIntValueMax::Sys::OnUpdateInstance(IntValueToIntValueMax& node) {
  const engine::GameObject& source = NodeReferences::Source(node, node.sourceObject, "sourceObject");
  const std::int32_t max = NodeReferences::Value<IntValue>(node, source).value;
  // The limiter is required on the node's own object; without one this throws rather than skipping
  // the node.
  NodeReferences::Value<IntValueLimiter>(node, node.gameObject()).maxCount = max;
}

void IntValueDifference::DescribeFields(engine::FieldSet<IntValueDifference>& f) {
  f.Add("sourceObject", &IntValueDifference::sourceObject);
}

void IntValueDifference::Sys::OnUpdateInstance(IntValueDifference& node) {
  const engine::GameObject& source = NodeReferences::Source(node, node.sourceObject, "sourceObject");
  const std::int32_t now = NodeReferences::Value<IntValue>(node, source).value;
  IntValue& own = NodeReferences::Value<IntValue>(node, node.gameObject());
  // Subtracted in 64 bits, as two int32 values can lie further apart than an int32 holds:
  // 2000000000 minus -2000000000 is 4000000000, which is stored as 2147483647.
  const std::int64_t difference = static_cast<std::int64_t>(now) - node.lastSourceIntValue;
  own.value = static_cast<std::int32_t>(std::clamp<std::int64_t>(difference, std::numeric_limits<std::int32_t>::min(),
                                                                 std::numeric_limits<std::int32_t>::max()));
  // Updated last, so if a lookup above throws, the old reading stays and the next successful
  // update reports the whole change since then.
  node.lastSourceIntValue = now;
}

template void engine::ComponentRegistry::Register<IntValueLimiter>();
template void engine::ComponentRegistry::Register<IntValueToIntValueMax>();
template void engine::ComponentRegistry::Register<IntValueDifference>();
template void SystemRegistry::Register<IntValueLimiter::Sys>(std::string_view);
template void SystemRegistry::Register<IntValueToIntValueMax::Sys>(std::string_view);
template void SystemRegistry::Register<IntValueDifference::Sys>(std::string_view);

}  // namespace kestrune
