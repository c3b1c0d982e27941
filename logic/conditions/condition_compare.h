/*
 * Declares two conditions that compare a pair of operands, one exactly and one with a tolerance,
 * together with the tolerance test and the names of the compare kinds. Each operand is a stored
 * number with an optional source object beside it, and Evaluate copies the source's number over
 * the stored one before comparing.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "logic/conditions/condition_system.h"

namespace kestrune {

// Compares two operands as floats. A set source overwrites its operand every frame, so the last
// value read stays and is used again while the source is unset.
class Condition_CompareIntValue : public AutoSystemData<Condition_CompareIntValue> {
  KESTRUNE_COMPONENT(Condition_CompareIntValue, AutoSystemData<Condition_CompareIntValue>)

 public:
  // A new kind needs a case in Evaluate and an entry in the EnumNames table below.
  enum class CompareType { Greater = 0, GreaterOrEqual = 1, Equal = 2, LessOrEqual = 3, Less = 4, NotEqual = 5 };
  static void DescribeFields(engine::FieldSet<Condition_CompareIntValue>& f);
  // While this names an object, Evaluate overwrites value1, so a number set by hand lasts only
  // without a source.
  engine::Handle<engine::GameObject> value1Source;
  // A float even for the int compare, since a source may deliver a FloatValue.
  float value1 = 0;
  engine::Handle<engine::GameObject> value2Source;
  float value2 = 0;
  CompareType compareType = CompareType::Greater;

  // Reads a source's IntValue, or its FloatValue with a warning that the float compare is meant.
  bool Evaluate();
  using Sys = ConditionSystem<Condition_CompareIntValue>;
};

// Sources are read through FloatIntValueUtils, and only the two equality kinds use the tolerance.
// The ordering kinds stay exact, so 1.0000005 against 1 satisfies both Greater and
// ApproximatelyEqual.
class Condition_CompareFloatValue : public AutoSystemData<Condition_CompareFloatValue> {
  KESTRUNE_COMPONENT(Condition_CompareFloatValue, AutoSystemData<Condition_CompareFloatValue>)

 public:
  enum class CompareType {
    Greater = 0,
    GreaterOrEqual = 1,
    ApproximatelyEqual = 2,
    LessOrEqual = 3,
    Less = 4,
    NotApproximatelyEqual = 5
  };
  static void DescribeFields(engine::FieldSet<Condition_CompareFloatValue>& f);
  engine::Handle<engine::GameObject> value1Source;
  float value1 = 0;
  engine::Handle<engine::GameObject> value2Source;
  float value2 = 0;
  CompareType compareType = CompareType::Greater;

  // Not const, because it stores what it reads from the sources in value1 and value2.
  bool Evaluate();
  using Sys = ConditionSystem<Condition_CompareFloatValue>;
};

// The tolerance grows with the larger operand: 1000000 and 1000000.5 match, 1 and 1.5 do not.
struct CompareUtils {
  // |b - a| < max(1e-6 * max(|a|, |b|), 8 * the smallest positive float).
  static bool Approximately(float a, float b);
};

}  // namespace kestrune

// The array size is written out, so raising it without adding an entry leaves a value-initialised
// pair: an empty name for Greater.
template <>
struct kestrune::engine::EnumNames<kestrune::Condition_CompareIntValue::CompareType> {
  using E = kestrune::Condition_CompareIntValue::CompareType;
  static constexpr std::array<std::pair<std::string_view, E>, 6> values{{{"Greater", E::Greater},
                                                                         {"GreaterOrEqual", E::GreaterOrEqual},
                                                                         {"Equal", E::Equal},
                                                                         {"LessOrEqual", E::LessOrEqual},
                                                                         {"Less", E::Less},
                                                                         {"NotEqual", E::NotEqual}}};
};

// Positions 2 and 5 are named differently from the int table, so "Equal" and "NotEqual" are not
// names here.
template <>
struct kestrune::engine::EnumNames<kestrune::Condition_CompareFloatValue::CompareType> {
  using E = kestrune::Condition_CompareFloatValue::CompareType;
  static constexpr std::array<std::pair<std::string_view, E>, 6> values{
      {{"Greater", E::Greater},
       {"GreaterOrEqual", E::GreaterOrEqual},
       {"ApproximatelyEqual", E::ApproximatelyEqual},
       {"LessOrEqual", E::LessOrEqual},
       {"Less", E::Less},
       {"NotApproximatelyEqual", E::NotApproximatelyEqual}}};
};
