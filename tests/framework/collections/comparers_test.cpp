/*
 * Checks the orders that sort values, points and components, both through std::sort and through
 * Compare on single pairs. A comparer object serves as both: std::sort calls it as a less-than
 * predicate, while Compare gives the sign -1, 0 or 1. The distance test needs game objects with
 * components, so it runs on the engine fixture; the Comparer tests need no engine.
 */
#include "framework/collections/comparers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/objects/game_object.h"
#include "framework/logging/debug_output.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using ComparersTest = testing::EngineFixture;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Comparer, CreateWrapsTheFunctionAndRejectsNone) {
  auto byValue = Comparer::Create<int>([](const int& a, const int& b) { return a < b ? -1 : (a > b ? 1 : 0); });
  std::vector<int> list{3, 1, 2};
  std::sort(list.begin(), list.end(), byValue);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(byValue.Compare(2, 2), 0);
  // A null function is refused when the comparer is made, not at its first comparison.
  try {
    Comparer::Create<int>(nullptr);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("comparison"), std::string::npos);
  }
}

TEST(Comparer, FloatOrderPutsNaNFirstAndEqualToItself) {
  // With plain < and > NaN would seem equal to every number, which breaks the consistent order
  // std::sort relies on.
  EXPECT_EQ(Comparer::CompareFloats(kNaN, kNaN), 0);
  EXPECT_EQ(Comparer::CompareFloats(kNaN, -1e30f), -1);
  EXPECT_EQ(Comparer::CompareFloats(1, kNaN), 1);
  EXPECT_EQ(Comparer::CompareFloats(1, 2), -1);
}

TEST_F(ComparersTest, AlongDirectionAndDistanceOrderPointsAndObjects) {
  CompareAlongDirection along;
  // Only y counts along this direction, so the sort keys are 2, -1 and 1.
  along.direction = {0, 1};
  std::vector<glm::vec2> points{{5, 2}, {0, -1}, {-3, 1}};
  std::sort(points.begin(), points.end(), along);
  EXPECT_EQ(points, (std::vector<glm::vec2>{{0, -1}, {-3, 1}, {5, 2}}));
  along.invert = true;
  EXPECT_EQ(along.Compare(glm::vec2(0, 1), glm::vec2(0, 2)), 1);

  CompareDistanceToReferencePoint nearest;
  nearest.referencePoint = {10, 0};
  engine::GameObject& far = Make("Far");
  engine::GameObject& near = Make("Near");
  far.transform().SetPosition({0, 0, 0});
  // Near is about 1.4 from (10, 0) and Far is 10; if z counted, Near would be the farther one.
  near.transform().SetPosition({9, 1, 50});  // z is ignored
  std::vector<DebugOutput*> components{&far.AddComponent<DebugOutput>(), &near.AddComponent<DebugOutput>()};
  std::sort(components.begin(), components.end(), nearest);
  EXPECT_EQ(&components[0]->gameObject(), &near);
  nearest.invert = true;
  EXPECT_EQ(nearest.Compare(far, near), -1);
}

}  // namespace
}  // namespace kestrune
