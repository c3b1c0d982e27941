#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "logic/conditions/bool_filters.h"
#include "logic/conditions/condition_compare.h"
#include "logic/conditions/gameplay_condition_group.h"
#include "scenes/values/float_value.h"
#include "tests/logic/conditions/conditions_fixture.h"

namespace kestrune::testing {
namespace {

using Compare = Condition_CompareIntValue::CompareType;

class GameplayConditionPipelineTest : public ConditionsFixture {
 protected:
  // A condition on `object` that compares the counter with `value`.
  void CompareCounter(engine::GameObject& object, Compare type, float value) {
    auto& c = object.AddComponent<Condition_CompareIntValue>();
    c.value1Source = counter;
    c.value2 = value;
    c.compareType = type;
  }
  GameplayConditionGroup& Group(engine::GameObject& object, std::vector<engine::GameObject*> sources) {
    auto& group = object.AddComponent<GameplayConditionGroup>();
    for (engine::GameObject* source : sources) group.sources.emplace_back(source);
    return group;
  }
  // Runs one frame per counter value and records each object's bool as 'T' or 'F'.
  std::vector<std::string> Timeline(const std::vector<int>& counts, const std::vector<engine::GameObject*>& objects) {
    std::vector<std::string> seen(objects.size());
    for (int n : counts) {
      counter->GetComponent<IntValue>()->value = n;
      Frame();
      for (std::size_t i = 0; i < objects.size(); ++i) seen[i] += IsTrue(*objects[i]) ? 'T' : 'F';
    }
    return seen;
  }

  engine::GameObject* counter = nullptr;
};

// One timeline through every step of the frame's pipeline: reset, defaults, conditions, the
// pre-latch of groups, inverters, latches, delays, groups (sources first, whatever the registry
// order) and the second latch pass.
TEST_F(GameplayConditionPipelineTest, StepsRunInTheirOrderOverOneTimeline) {
  counter = &IntObject("Counter", 0);
  engine::GameObject& plain = BoolObject("Plain");  // no condition: true
  engine::GameObject& defaulted = BoolObject("Defaulted");
  defaulted.AddComponent<DefaultBoolValue>().isTrue = false;
  engine::GameObject& both = BoolObject("TwoConditions");  // counter > 2 AND counter < 1: never
  CompareCounter(both, Compare::Greater, 2);
  CompareCounter(both, Compare::Less, 1);
  engine::GameObject& x = BoolObject("X");  // counter > 2
  CompareCounter(x, Compare::Greater, 2);
  engine::GameObject& inverted = BoolObject("Inverted");
  CompareCounter(inverted, Compare::Greater, 2);
  inverted.AddComponent<BoolValueInverter>();
  engine::GameObject& latched = BoolObject("Latched");  // counter == 1 once, then for good
  CompareCounter(latched, Compare::Equal, 1);
  latched.AddComponent<BoolValueLatch>();
  engine::GameObject& delayed = BoolObject("Delayed");  // X true for more than 0.025 s
  CompareCounter(delayed, Compare::Less, -100);         // overwritten by the delay
  auto& delay = delayed.AddComponent<BoolValueDelayed>();
  delay.sourceObject = &x;
  delay.delay = 0.025f;

  // H is first in the registry and reads group B, which comes later.
  engine::GameObject& h = BoolObject("H");
  engine::GameObject& b = BoolObject("B");
  Group(h, {&b, &plain});
  Group(b, {&x});
  engine::GameObject& never = BoolObject("XAndNotX");
  Group(never, {&x, &inverted});
  engine::GameObject& latchAndX = BoolObject("LatchedAndX");
  Group(latchAndX, {&latched, &x});
  engine::GameObject& invertedGroup = BoolObject("InvertedGroup");  // the inverter changes nothing
  Group(invertedGroup, {&x});
  invertedGroup.AddComponent<BoolValueInverter>();
  engine::GameObject& latchedGroup = BoolObject("LatchedGroup");  // latched after the groups
  Group(latchedGroup, {&x});
  latchedGroup.AddComponent<BoolValueLatch>();
  engine::GameObject& empty = BoolObject("EmptyGroup");
  Group(empty, {});
  engine::GameObject& delayOfGroup = BoolObject("DelayOfGroup");  // reads B before the groups ran
  auto& groupDelay = delayOfGroup.AddComponent<BoolValueDelayed>();
  groupDelay.sourceObject = &latchAndX;
  groupDelay.delay = 0;

  struct Row {
    engine::GameObject* object;
    const char* expected;
  };
  const Row rows[] = {
      {&plain, "TTTTTTT"},        {&defaulted, "FFFFFFF"},     {&both, "FFFFFFF"},
      {&x, "FFTTTFT"},            {&inverted, "TTFFFTF"},      {&latched, "FTTTTTT"},
      {&delayed, "FFFFTFF"},      {&h, "FFTTTFT"},             {&never, "FFFFFFF"},
      {&latchAndX, "FFTTTFT"},    {&invertedGroup, "FFTTTFT"}, {&latchedGroup, "FFTTTTT"},
      {&empty, "TTTTTTT"},        {&delayOfGroup, "FFFFFFF"},
  };
  std::vector<engine::GameObject*> objects;
  for (const Row& row : rows) objects.push_back(row.object);
  engine::LogCapture log;
  const std::vector<std::string> seen = Timeline({0, 1, 3, 3, 3, 0, 3}, objects);
  for (std::size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(seen[i], rows[i].expected) << rows[i].object->name();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// A disabled BoolValue is not reset, so its conditions can only lower it; a disabled condition
// no longer restricts its bool.
TEST_F(GameplayConditionPipelineTest, DisabledValuesAndConditionsStepAside) {
  counter = &IntObject("Counter", 0);
  engine::GameObject& frozen = BoolObject("Frozen");
  frozen.GetComponent<BoolValue>()->SetEnabled(false);
  CompareCounter(frozen, Compare::Greater, 2);
  engine::GameObject& loose = BoolObject("Loose");
  CompareCounter(loose, Compare::Greater, 2);
  loose.GetComponent<Condition_CompareIntValue>()->SetEnabled(false);
  frozen.GetComponent<BoolValue>()->isTrue = true;
  EXPECT_EQ(Timeline({3, 0, 3}, {&frozen, &loose}), (std::vector<std::string>{"TFF", "TTT"}));
}

// Groups among their own sources, directly (S -> S) or through another (A -> B -> A): the pass
// ends, each cycle is reported once, the group reached again is read with its result of the
// last frame, and the groups outside the cycle are computed as usual.
TEST_F(GameplayConditionPipelineTest, CyclesReadLastFrameAndAreReportedOnce) {
  counter = &IntObject("Counter", 3);
  engine::GameObject& x = BoolObject("X");
  CompareCounter(x, Compare::Greater, 2);
  engine::GameObject& self = BoolObject("Self");
  Group(self, {&self, &x});
  engine::GameObject& a = BoolObject("A");
  engine::GameObject& b = BoolObject("B");
  GameplayConditionGroup& groupA = Group(a, {&b, &x});
  Group(b, {&a});
  engine::GameObject& outside = BoolObject("Outside");
  Group(outside, {&x});

  groupA.lastResult = true;  // as if A had been true in the frame before
  engine::LogCapture log;
  const std::vector<std::string> seen = Timeline({3, 3, 0, 3, 3}, {&a, &b, &self, &outside});
  // B reads A of the frame before, A reads B of this frame: B lags A by one frame.
  EXPECT_EQ(seen[0], "TTFFF");
  EXPECT_EQ(seen[1], "TTTFF");
  EXPECT_EQ(seen[2], "FFFFF") << "a group that is its own source starts from a false last frame";
  EXPECT_EQ(seen[3], "TTFTT");
  const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u) << "once per group that closes a cycle, not once per frame";
  EXPECT_NE(errors[0].find("'Self'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("'A'"), std::string::npos) << errors[1];
}

// A long chain of groups is computed sources first without running out of stack.
TEST_F(GameplayConditionPipelineTest, LongChainsOfGroupsAreComputedSourcesFirst) {
  counter = &IntObject("Counter", 3);
  constexpr int kLength = 20000;
  std::vector<engine::GameObject*> chain;
  for (int i = 0; i < kLength; ++i) chain.push_back(&BoolObject("G" + std::to_string(i)));
  engine::GameObject& x = BoolObject("X");
  CompareCounter(x, Compare::Greater, 2);
  // Each group reads the next one, the last reads X; the registry holds them first to last.
  for (int i = 0; i < kLength; ++i) Group(*chain[i], {i + 1 < kLength ? chain[i + 1] : &x});
  EXPECT_EQ(Timeline({3, 0}, {chain.front()}), (std::vector<std::string>{"TF"}));
}

// A missing source or BoolValue stops the node's system for the frame with an error naming the
// node, and the frame goes on.
TEST_F(GameplayConditionPipelineTest, AuthoringErrorsNameTheNodeAndTheFrameGoesOn) {
  counter = &IntObject("Counter", 3);
  engine::GameObject& noBool = Make("NoBool");
  noBool.AddComponent<BoolValueLatch>();
  engine::GameObject& delayed = BoolObject("DelayedWithoutSource");
  delayed.AddComponent<BoolValueDelayed>();
  engine::GameObject& group = BoolObject("GroupWithGone");
  engine::GameObject& gone = BoolObject("Gone");
  Group(group, {&gone});
  engine::DestroyImmediate(gone);
  // The compare on a float source comes first: the failing one stops its system for the frame.
  engine::GameObject& floatSource = Make("FloatSource");
  floatSource.AddComponent<FloatValue>().value = 2.9f;
  engine::GameObject& floatCompare = BoolObject("CompareOnFloat");
  auto& onFloat = floatCompare.AddComponent<Condition_CompareIntValue>();
  onFloat.value1Source = &floatSource;
  onFloat.value2 = 3;
  onFloat.compareType = Compare::Equal;
  engine::GameObject& noValue = BoolObject("CompareWithoutValue");
  noValue.AddComponent<Condition_CompareIntValue>().value1Source = &Make("Empty");
  engine::GameObject& after = BoolObject("After");  // a later system still lowers its bool
  auto& later = after.AddComponent<Condition_CompareFloatValue>();
  later.value1 = 0;
  later.value2 = 1;
  engine::LogCapture log;
  Frame();
  Frame();
  for (const char* text : {"BoolValueLatch on 'NoBool': the object has no BoolValue",
                           "BoolValueDelayed on 'DelayedWithoutSource': sourceObject is not set",
                           "GameplayConditionGroup on 'GroupWithGone': sources is not set or was destroyed",
                           "No int value found on object Empty"})
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, text)) << text;
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "use compare float value instead"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2) << "the warning comes every frame";
  EXPECT_FALSE(IsTrue(floatCompare)) << "2.9 is not equal to 3";
  EXPECT_FALSE(IsTrue(after));
}

}  // namespace
}  // namespace kestrune::testing
