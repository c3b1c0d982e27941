/*
 * Pins how a double becomes a 32-bit integer, how an object's float and int components are read
 * and written as one number, and how a reference to a bool object is resolved. The conversions are
 * plain arithmetic and need no engine; the other tests build their objects in the scene
 * EngineFixture opens.
 */
#include "scenes/values/float_int_value_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scenes/values/bool_value.h"
#include "scenes/values/float_value.h"
#include "scenes/values/int_value.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(FloatIntValueUtils, ConvertsToIntBySaturatingTruncationOrRoundingHalvesToEven) {
  struct Case {
    double in;
    std::int32_t truncated, rounded;
  };
  // 2.5 and 3.5 round to their even neighbours 2 and 4, so rounding halves up would fail on 2.5.
  // 2147483647.9 would round to one more than kMax and is held at kMax; NaN gives 0.
  const Case cases[] = {{-2.7, -2, -3}, {2.5, 2, 2},       {3.5, 3, 4},          {-2.5, -2, -2},
                        {1e12, kMax, kMax}, {-1e12, kMin, kMin}, {INFINITY, kMax, kMax}, {NAN, 0, 0},
                        {2147483647.9, kMax, kMax}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(FloatIntValueUtils::ToIntTruncated(c.in), c.truncated);
    EXPECT_EQ(FloatIntValueUtils::ToIntRounded(c.in), c.rounded);
  }
}

class ValueObjects : public testing::EngineFixture {};

TEST_F(ValueObjects, GetPrefersTheFloatAndSetWritesBothKinds) {
  engine::GameObject& both = Make("Both");
  both.AddComponent<IntValue>().value = 7;
  EXPECT_FLOAT_EQ(FloatIntValueUtils::GetValue(both), 7) << "an int alone reads as a float";
  both.AddComponent<FloatValue>().value = 2.5f;
  EXPECT_FLOAT_EQ(FloatIntValueUtils::GetValue(both), 2.5f) << "the float wins";
  FloatIntValueUtils::SetValue(both, -2.7f);
  EXPECT_FLOAT_EQ(both.GetComponent<FloatValue>()->value, -2.7f);
  // The int takes -2.7 cut toward zero; rounding would have stored -3.
  EXPECT_EQ(both.GetComponent<IntValue>()->value, -2);

  engine::GameObject& none = Make("None");
  EXPECT_EQ(FloatIntValueUtils::GetValue(none), 0);
  FloatIntValueUtils::SetValue(none, 3);  // left alone
  EXPECT_EQ(none.GetComponent<FloatValue>(), nullptr);
}

TEST_F(ValueObjects, ABoolReferenceIsFollowedOneStep) {
  engine::GameObject& a = Make("A");
  engine::GameObject& b = Make("B");
  engine::GameObject& c = Make("C");
  // Without a reference component the object stands for itself.
  EXPECT_EQ(BoolValueReferenceUtils::GetBoolValueReferenceObject(a), &a);
  a.AddComponent<BoolValueReference>().boolValueObject = &b;
  // b refers onward too, so following more than one step would end at c.
  b.AddComponent<BoolValueReference>().boolValueObject = &c;
  EXPECT_EQ(BoolValueReferenceUtils::GetBoolValueReferenceObject(a), &b) << "no chain";
}

}  // namespace
}  // namespace kestrune
