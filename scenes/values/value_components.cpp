/*
 * Describes the fields of the plain value components and lets callers handle float and integer
 * values alike. A read prefers the float component, while a write goes to whichever of the two the
 * object carries. The conversions to integer share one clamp, so NaN, infinities and numbers
 * outside the int32 range all have a defined result.
 */
#include <cmath>
#include <limits>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "scenes/values/action_state.h"
#include "scenes/values/bool_value.h"
#include "scenes/values/float_int_value_utils.h"
#include "scenes/values/float_value.h"
#include "scenes/values/int_value.h"

namespace kestrune {

void BoolValue::DescribeFields(engine::FieldSet<BoolValue>& f) { f.Add("isTrue", &BoolValue::isTrue); }

void BoolValueReference::DescribeFields(engine::FieldSet<BoolValueReference>& f) {
  f.Add("boolValueObject", &BoolValueReference::boolValueObject);
}

void IntValue::DescribeFields(engine::FieldSet<IntValue>& f) { f.Add("value", &IntValue::value); }

void ActionState::DescribeFields(engine::FieldSet<ActionState>& f) {
  // Both counts run from 0 to the largest int32, which a double holds exactly.
  f.Add("state", &ActionState::state)
      .Add("startCount", &ActionState::startCount, {0, 2147483647.0})
      .Add("finishCount", &ActionState::finishCount, {0, 2147483647.0});
}

void ActionTarget::DescribeFields(engine::FieldSet<ActionTarget>& f) {
  f.Add("targetObject", &ActionTarget::targetObject);
}

void FinishedState::DescribeFields(engine::FieldSet<FinishedState>& f) {
  f.Add("isFinished", &FinishedState::isFinished);
}

// Follows one step only: a reference on the target object is not followed in turn. The object
// itself is the answer only when it has no reference component, not when that component's target
// is unset.
engine::GameObject* BoolValueReferenceUtils::GetBoolValueReferenceObject(engine::GameObject& object) {
  if (const auto* reference = object.GetComponent<BoolValueReference>()) return reference->boolValueObject.get();
  return &object;
}

float FloatIntValueUtils::GetValue(const engine::GameObject& object) {
  if (const auto* f = object.GetComponent<FloatValue>()) return f->value;
  // A float holds integers exactly only up to 2^24, so 16777217 reads back as 16777216.
  if (const auto* i = object.GetComponent<IntValue>()) return static_cast<float>(i->value);
  return 0;
}

// When both components are present both are written: -2.7 stores -2.7 in the float and -2 in the
// integer.
void FloatIntValueUtils::SetValue(engine::GameObject& object, float value) {
  if (auto* f = object.GetComponent<FloatValue>()) f->value = value;
  if (auto* i = object.GetComponent<IntValue>()) i->value = ToIntTruncated(value);
}

namespace {
// The argument must not be NaN, which would pass both comparisons and make the cast undefined; the
// callers test for it first. 3e9 gives 2147483647.
std::int32_t Saturate(double whole) {
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  if (whole <= lo) return std::numeric_limits<std::int32_t>::min();
  if (whole >= hi) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(whole);
}
}  // namespace

std::int32_t FloatIntValueUtils::ToIntTruncated(double value) {
  if (std::isnan(value)) return 0;
  return Saturate(std::trunc(value));
}

std::int32_t FloatIntValueUtils::ToIntRounded(double value) {
  if (std::isnan(value)) return 0;
  // 2.5 gives 2 and 3.5 gives 4.
  return Saturate(std::nearbyint(value));  // the default rounding mode: halves to even
}

template void engine::ComponentRegistry::Register<BoolValue>();
template void engine::ComponentRegistry::Register<BoolValueReference>();
template void engine::ComponentRegistry::Register<IntValue>();
template void engine::ComponentRegistry::Register<ActionState>();
template void engine::ComponentRegistry::Register<ActionTarget>();
template void engine::ComponentRegistry::Register<FinishedState>();

}  // namespace kestrune
