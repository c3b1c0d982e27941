/*
 * Evaluates two numeric comparisons whose operands can be refreshed from scene objects. Each
 * Evaluate first pulls its sources into value1 and value2, then picks the comparison by
 * compareType. The pulled numbers land in the node's own fields, so the order matters: the switch
 * must see the refreshed operands. The int condition compares exactly, while the float condition
 * replaces its two equality kinds with a tolerance test.
 */
#include "logic/conditions/condition_compare.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "scenes/values/float_int_value_utils.h"
#include "scenes/values/float_value.h"
#include "scenes/values/int_value.h"

namespace kestrune {
namespace {

// Just inside the finite float range of about 3.4028e38, so either bound still fits a float
// operand.
constexpr engine::NumberRange kOperand{-3.4e38, 3.4e38};

// Leaves the operand untouched when the handle yields no object, which is how the last value stays
// in use.
void ReadIntSource(const engine::Handle<engine::GameObject>& source, float& operand) {
  const engine::GameObject* object = source.get();
  if (!object) return;
  // Tested before IntValue, so an object carrying both gives its float, and unrounded: 2.5 against
  // an operand of 2 makes Greater true.
  if (const auto* f = object->GetComponent<FloatValue>()) {
    engine::Log::Warning("use compare float value instead");
    operand = f->value;
  } else if (const auto* i = object->GetComponent<IntValue>()) {
    // A float holds every whole number only up to 2^24, so 16777217 arrives as 16777216 and counts
    // as Equal to it.
    operand = static_cast<float>(i->value);
  } else {
    throw std::runtime_error(fmt::format("No int value found on object {0}", object->name()));
  }
}

template <class Node>
void DescribeOperands(engine::FieldSet<Node>& f) {
  f.Add("value1Source", &Node::value1Source)
      .Add("value1", &Node::value1, kOperand)
      .Add("value2Source", &Node::value2Source)
      .Add("value2", &Node::value2, kOperand)
      .Add("compareType", &Node::compareType);
}

}  // namespace

// For 1000 and 1000.0005 the tolerance is about 0.001, so they match. For 0 and 0 the relative
// part is 0, and the denormal part keeps the strict < true.
bool CompareUtils::Approximately(float a, float b) {
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::denorm_min());
  return std::fabs(b - a) < tolerance;
}

void Condition_CompareIntValue::DescribeFields(engine::FieldSet<Condition_CompareIntValue>& f) { DescribeOperands(f); }

bool Condition_CompareIntValue::Evaluate() {
  ReadIntSource(value1Source, value1);
  ReadIntSource(value2Source, value2);
  switch (compareType) {
    case CompareType::Greater: return value1 > value2;
    case CompareType::GreaterOrEqual: return value1 >= value2;
    case CompareType::Equal: return value1 == value2;
    case CompareType::LessOrEqual: return value1 <= value2;
    case CompareType::Less: return value1 < value2;
    case CompareType::NotEqual: return value1 != value2;
  }
  // Reached only when compareType holds a number outside the enumerators.
  return false;
}

void Condition_CompareFloatValue::DescribeFields(engine::FieldSet<Condition_CompareFloatValue>& f) { DescribeOperands(f); }

bool Condition_CompareFloatValue::Evaluate() {
  // GetValue takes a reference, so the handle is tested first; an unset source keeps the stored
  // operand.
  if (const engine::GameObject* source = value1Source.get()) value1 = FloatIntValueUtils::GetValue(*source);
  if (const engine::GameObject* source = value2Source.get()) value2 = FloatIntValueUtils::GetValue(*source);
  switch (compareType) {
    case CompareType::Greater: return value1 > value2;
    case CompareType::GreaterOrEqual: return value1 >= value2;
    case CompareType::ApproximatelyEqual: return CompareUtils::Approximately(value1, value2);
    case CompareType::LessOrEqual: return value1 <= value2;
    case CompareType::Less: return value1 < value2;
    case CompareType::NotApproximatelyEqual: return !CompareUtils::Approximately(value1, value2);
  }
  return false;
}

template void engine::ComponentRegistry::Register<Condition_CompareIntValue>();
template void engine::ComponentRegistry::Register<Condition_CompareFloatValue>();
template void SystemRegistry::Register<Condition_CompareIntValue::Sys>(std::string_view);
template void SystemRegistry::Register<Condition_CompareFloatValue::Sys>(std::string_view);

}  // namespace kestrune
