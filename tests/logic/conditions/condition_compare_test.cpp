/*
 * Checks the int and float compare conditions in two ways: a table of operand pairs for the
 * operators, and a run over several frames for operands fed from source objects. Each condition
 * sits on its own bool object, and one Frame() evaluates them all, after which the bool holds the
 * result. Operands are plain fields on the condition, so a source works by writing into them
 * before the comparison.
 */
#include "logic/conditions/condition_compare.h"

#include <gtest/gtest.h>

#include <limits>

#include "scenes/values/float_value.h"
#include "tests/logic/conditions/conditions_fixture.h"

namespace kestrune::testing {
namespace {

using IntCompare = Condition_CompareIntValue::CompareType;
using FloatCompare = Condition_CompareFloatValue::CompareType;

class ConditionCompareTest : public ConditionsFixture {};

// Both compares on operands as floats; the float one tests approximate equality.
TEST_F(ConditionCompareTest, OperatorsCompareTheirOperands) {
  // The operands are floats even for the int compare, so 2.9 against 3 must stay unequal; rounding
  // to whole numbers first would make them equal.
  struct IntCase {
    float a, b;
    IntCompare type;
    bool expected;
  };
  const IntCase ints[] = {
      {3, 3, IntCompare::Equal, true},         {3, 3, IntCompare::NotEqual, false},
      {2.9f, 3, IntCompare::Equal, false},     {4, 3, IntCompare::Greater, true},
      {3, 3, IntCompare::Greater, false},      {3, 3, IntCompare::GreaterOrEqual, true},
      {2, 3, IntCompare::LessOrEqual, true},   {3, 3, IntCompare::Less, false},
      {2, 3, IntCompare::Less, true},          {4, 3, IntCompare::LessOrEqual, false},
  };
  struct FloatCase {
    float a, b;
    FloatCompare type;
    bool expected;
  };
  // Near zero the tolerance is a fixed few steps of the smallest float, so 7 steps pass and 9
  // fail. For large operands it grows with their size: at 1e6 a gap of 0.5 still counts as equal,
  // a gap of 2 does not.
  const float tiny = std::numeric_limits<float>::denorm_min();
  const FloatCase floats[] = {
      {1.0f, 1.0000001f, FloatCompare::NotApproximatelyEqual, false},
      {1.0f, 1.1f, FloatCompare::NotApproximatelyEqual, true},
      {1.0f, 1.0000001f, FloatCompare::ApproximatelyEqual, true},
      {0, 7 * tiny, FloatCompare::ApproximatelyEqual, true},  // within 8 x the smallest float
      {0, 9 * tiny, FloatCompare::ApproximatelyEqual, false},
      {1e6f, 1e6f + 0.5f, FloatCompare::ApproximatelyEqual, true},
      {1e6f, 1e6f + 2, FloatCompare::ApproximatelyEqual, false},
      {2, 1, FloatCompare::Greater, true},     {1, 1, FloatCompare::GreaterOrEqual, true},
      {1, 2, FloatCompare::Less, true},        {2, 2, FloatCompare::LessOrEqual, true},
      {2, 1, FloatCompare::LessOrEqual, false},
  };
  // Filled in table order, so index i here is row i of the matching table when the results are
  // read.
  std::vector<engine::GameObject*> intObjects, floatObjects;
  for (const IntCase& c : ints) {
    auto& node = BoolObject("Int").AddComponent<Condition_CompareIntValue>();
    node.value1 = c.a;
    node.value2 = c.b;
    node.compareType = c.type;
    intObjects.push_back(&node.gameObject());
  }
  for (const FloatCase& c : floats) {
    auto& node = BoolObject("Float").AddComponent<Condition_CompareFloatValue>();
    node.value1 = c.a;
    node.value2 = c.b;
    node.compareType = c.type;
    floatObjects.push_back(&node.gameObject());
  }
  Frame();
  for (std::size_t i = 0; i < std::size(ints); ++i)
    EXPECT_EQ(IsTrue(*intObjects[i]), ints[i].expected) << "int case " << i;
  for (std::size_t i = 0; i < std::size(floats); ++i)
    EXPECT_EQ(IsTrue(*floatObjects[i]), floats[i].expected) << "float case " << i;
}

// A set source overwrites its operand every frame; the last value read stays once it is unset.
TEST_F(ConditionCompareTest, SourcesOverwriteOperandsAndTheLastReadStays) {
  engine::GameObject& ints = IntObject("Ints", 5);
  engine::GameObject& floats = Make("Floats");
  floats.AddComponent<FloatValue>().value = 0.5f;
  engine::GameObject& intNode = BoolObject("IntNode");
  auto& compareInt = intNode.AddComponent<Condition_CompareIntValue>();
  compareInt.value1Source = &ints;
  // value2 has no source, so this 5 stays through all the frames below.
  compareInt.value2 = 5;
  compareInt.compareType = IntCompare::Equal;
  engine::GameObject& floatNode = BoolObject("FloatNode");
  auto& compareFloat = floatNode.AddComponent<Condition_CompareFloatValue>();
  compareFloat.value1Source = &ints;  // an IntValue, read through the float/int utilities
  compareFloat.value2Source = &floats;
  compareFloat.compareType = FloatCompare::Greater;

  Frame();
  EXPECT_TRUE(IsTrue(intNode));
  EXPECT_TRUE(IsTrue(floatNode));
  EXPECT_EQ(compareFloat.value1, 5);
  EXPECT_EQ(compareFloat.value2, 0.5f);
  // Now 0 == 5 and 0 > 0.5 are both false, so both nodes must fall in the same frame.
  ints.GetComponent<IntValue>()->value = 0;
  Frame();
  EXPECT_FALSE(IsTrue(intNode));
  EXPECT_FALSE(IsTrue(floatNode));
  compareInt.value1Source = nullptr;
  // Back to 5 on purpose: a condition still reading the source would see 5 == 5 and turn true.
  ints.GetComponent<IntValue>()->value = 5;
  Frame();
  EXPECT_FALSE(IsTrue(intNode)) << "the operand read last (0) is used again";
  EXPECT_EQ(compareInt.value1, 0);
}

}  // namespace
}  // namespace kestrune::testing
