#include "lines/base/object_on_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lines/objects/objects_on_lines_fixture.h"

namespace kestrune::testing {
namespace {

using SimulationGroups = ObjectsOnLinesFixture;

const ObjectOnLineSimulationGroup::Item* Find(const engine::GameObject& line, const engine::GameObject& object) {
  for (const auto& item : line.GetComponent<ObjectOnLineSimulationGroup>()->touchingObjects)
    if (item.itemObject == &object) return &item;
  return nullptr;
}

// An input I (length 8) flows into L (length 10), which flows into O (length 6).
TEST_F(SimulationGroups, InfluenceIsSharedBetweenTheLinesAnObjectTouches) {
  engine::GameObject& in = Line("I", 8, {-8, 0});
  engine::GameObject& line = Line("L", 10);
  engine::GameObject& out = Line("O", 6, {10, 0});
  Link(in, line);
  Link(line, out);
  Run<GraphNode::Sys>();
  engine::GameObject& near = Rider("Near", line, 2);
  engine::GameObject& middle = Rider("Middle", line, 5);
  Run<ObjectOnLineSimulationGroup::UpdateSimulationGroupsSys>();

  const auto* own = Find(line, near);
  const auto* onInput = Find(in, near);
  ASSERT_TRUE(own && onInput);
  EXPECT_FLOAT_EQ(onInput->position, 10);
  EXPECT_FLOAT_EQ(onInput->influenceOnLine, 0.6f);
  EXPECT_FLOAT_EQ(own->influenceOnLine, 1);
  EXPECT_FLOAT_EQ(own->influence, 0.625f);
  EXPECT_FLOAT_EQ(onInput->influence, 0.375f);
  // Listed on the output too (at 2 - 10), but more than five units before it: no share there.
  const auto* onOutput = Find(out, middle);
  ASSERT_TRUE(onOutput);
  EXPECT_FLOAT_EQ(onOutput->position, -5);
  EXPECT_FLOAT_EQ(onOutput->influence, 0);
  EXPECT_FLOAT_EQ(Find(line, middle)->influence, 1);
}

TEST_F(SimulationGroups, ItemsAreSortedWithTiesInListingOrder) {
  engine::GameObject& line = Line("L", 10);
  engine::GameObject& lone = Line("Lone", 10, {0, 5}, {1, 0}, 11, false);
  Run<GraphNode::Sys>();
  // Enough ties that an unstable sort would shuffle them (small runs are sorted stably anyway).
  std::vector<std::string> expected{"A"};
  Rider("C", line, 7);
  Rider("A", line, 3);
  for (int i = 0; i < 40; ++i) expected.push_back(Rider("B" + std::to_string(i), line, 5).name());
  expected.push_back("C");
  Rider("Alone", lone, 1);
  for (int run = 0; run < 3; ++run) {
    Run<ObjectOnLineSimulationGroup::UpdateSimulationGroupsSys>();
    std::vector<std::string> names;
    for (const auto& item : line.GetComponent<ObjectOnLineSimulationGroup>()->touchingObjects)
      names.push_back(item.itemObject->name());
    EXPECT_EQ(names, expected);
    // A line without GraphNode lists only its own objects.
    EXPECT_EQ(lone.GetComponent<ObjectOnLineSimulationGroup>()->touchingObjects.size(), 1u);
  }
}

TEST_F(SimulationGroups, AnObjectWithoutABodyFailsThePass) {
  engine::GameObject& line = Line("L", 10);
  Run<GraphNode::Sys>();
  engine::GameObject& object = Make("Bodiless");
  object.AddComponent<ObjectOnLine>().lineObject = &line;
  EXPECT_THROW(Run<ObjectOnLineSimulationGroup::UpdateSimulationGroupsSys>(), std::runtime_error);
}

}  // namespace
}  // namespace kestrune::testing
