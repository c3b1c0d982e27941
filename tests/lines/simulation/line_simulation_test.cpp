#include "lines/simulation/line_simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "tests/lines/line_network_fixture.h"

namespace kestrune::testing {
namespace {

using Cells = std::vector<glm::vec2>;

// Stand-in steps: one that marks every group's cells with (1000 x group + index, -1), so a test
// sees which group each written cell came from, and one that leaves the buffers as prepared.
struct MarkGroupsStep : UpdateSystem {
  void OnUpdate() override {
    for (LineSimulation* network : DataUtils::GetAllActiveObjectsOfType<LineSimulation>())
      for (int g = 0; g < network->simulationGroups.Count(); ++g) {
        auto& buffer = network->simulationGroups[g].simulationBuffer;
        for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = {1000.0f * g + static_cast<float>(i), -1};
      }
  }
};
struct IdentityStep : UpdateSystem {
  void OnUpdate() override {}
};

::testing::AssertionResult Near(const Cells& got, const Cells& want, float tolerance = 1e-3f) {
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << got.size() << " cells, expected " << want.size();
  for (std::size_t i = 0; i < got.size(); ++i)
    if (!(std::abs(got[i].x - want[i].x) <= tolerance && std::abs(got[i].y - want[i].y) <= tolerance))
      return ::testing::AssertionFailure() << "cell " << i << " is (" << got[i].x << ", " << got[i].y << "), expected ("
                                           << want[i].x << ", " << want[i].y << ")";
  return ::testing::AssertionSuccess();
}

Cells Pressures(std::initializer_list<float> pressures, float velocityScale) {
  Cells cells;
  for (float p : pressures) cells.push_back({p, p * velocityScale});
  return cells;
}

class LineSimulationTest : public LineNetworkFixture {
 protected:
  void SetUp() override {
    LineNetworkFixture::SetUp();
    fluidRoot->targetPressure = 0;  // no refill: the cells stay as the tests set them
  }
};

// A feeding B: groups [A+B] and [B alone]; A is written from the first cells of the pair, B from
// its last cells (B's single group is stepped but not written back), and the tick's previous
// state is kept in prevCell.
TEST_F(LineSimulationTest, TwoLineChainIsSteppedAndWrittenBack) {
  engine::GameObject& a = Line("A", 4, 3, {7, 7});
  engine::GameObject& b = Line("B", 3, 2, {9, 9});
  Link(a, b);
  FluidPass<MarkGroupsStep>();
  EXPECT_EQ(ItemOf(a).simulationGroupsAsInput, std::vector<int>{0});
  EXPECT_EQ(ItemOf(a).simulationGroupAsSingle, -1);
  EXPECT_EQ(ItemOf(b).simulationGroupsAsOutput, std::vector<int>{0});
  EXPECT_EQ(ItemOf(b).simulationGroupAsSingle, 1);
  EXPECT_TRUE(Near(FluidOf(a).cell, {{0, -1}, {1, -1}, {2, -1}}));
  EXPECT_TRUE(Near(FluidOf(b).cell, {{3, -1}, {4, -1}}));
  EXPECT_TRUE(Near(FluidOf(a).prevCell, Cells(3, {7, 7})));
  EXPECT_EQ(ItemOf(a).targetBuffer, nullptr);  // the pass's references end with it
}

// A -> B -> C: B starts in [B+C] and ends in [A+B]; its cells blend from the end of [A+B] at its
// first cell to the start of [B+C] at its last. A single cell takes the upstream pair's value.
TEST_F(LineSimulationTest, MiddleLineBlendsItsTwoGroups) {
  struct Row {
    int bPoints;
    Cells b;
  };
  const Row rows[] = {
      {4, {{2, -1}, {502, -1}, {1002, -1}}},
      {2, {{2, -1}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bPoints);
    engine::GameObject& a = Line("A", 3, 2);
    engine::GameObject& b = Line("B", row.bPoints, 2);
    engine::GameObject& c = Line("C", 3, 2);
    Link(a, b);
    Link(b, c);
    FluidPass<MarkGroupsStep>();
    EXPECT_TRUE(Near(FluidOf(b).cell, row.b));
    EXPECT_TRUE(Near(FluidOf(c).cell, {{1000.0f + row.bPoints - 1, -1}, {1001.0f + row.bPoints - 1, -1}}));
    for (engine::GameObject* line : {&a, &b, &c}) engine::DestroyImmediate(*line);
  }
}

// A split A -> {B, C} and a merge {B, C} -> D, each with a 10-cell line of length 20 at the
// junction and fadeLength 10: a fade of 5 cells. The junction line's copies take their mean (here
// equal), and the siblings' cells next to the junction are pulled toward each other with weights
// smoothstep(1 - k / 5) for k = 0..5: 1, 0.896, 0.648, 0.352, 0.104, 0.
TEST_F(LineSimulationTest, SiblingsAreMixedAtSplitsAndMerges) {
  const Cells nearB = Pressures({150, 144.8f, 132.4f, 117.6f, 105.2f, 100, 100, 100}, 0.1f);
  const Cells nearC = Pressures({150, 155.2f, 167.6f, 182.4f, 194.8f, 200, 200, 200}, 0.1f);
  {
    SCOPED_TRACE("split");
    engine::GameObject& a = Line("A", 11, 20, {50, 5});
    engine::GameObject& b = Line("B", 9, 8, {100, 10});
    engine::GameObject& c = Line("C", 9, 8, {200, 20});
    Link(a, b);
    Link(a, c);
    FluidPass<IdentityStep>();
    EXPECT_TRUE(Near(FluidOf(a).cell, Cells(10, {50, 5})));
    EXPECT_TRUE(Near(FluidOf(b).cell, nearB));
    EXPECT_TRUE(Near(FluidOf(c).cell, nearC));
    for (engine::GameObject* line : {&a, &b, &c}) engine::DestroyImmediate(*line);
  }
  {
    SCOPED_TRACE("merge");
    engine::GameObject& b = Line("B", 9, 8, {100, 10});
    engine::GameObject& c = Line("C", 9, 8, {200, 20});
    engine::GameObject& d = Line("D", 11, 20, {50, 5});
    Link(b, d);
    Link(c, d);
    FluidPass<IdentityStep>();
    EXPECT_TRUE(Near(FluidOf(b).cell, Cells(nearB.rbegin(), nearB.rend())));
    EXPECT_TRUE(Near(FluidOf(c).cell, Cells(nearC.rbegin(), nearC.rend())));
    EXPECT_TRUE(Near(FluidOf(d).cell, Cells(10, {50, 5})));
  }
}

// The mix on its own: a line without length mixes the whole common length; a tiny length gives
// a fade far beyond the int range, clamped before its conversion (every weight about 1); mode
// Output counts from the ends of buffers of different lengths.
TEST_F(LineSimulationTest, MixWeightsForEveryLength) {
  using Mode = LineSimulation_MixSiblingsSystem::SimulationMixMode;
  struct Row {
    std::string name;
    Cells a, b;
    int cells;
    float length, fadeLength;
    Mode mode;
    Cells wantA, wantB;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Cells ones(4, {1, 1}), threes(4, {3, 3}), twos(4, {2, 2});
  const std::vector<Row> rows = {
      {"no length", ones, threes, 1, 0, 10, Mode::Input, twos, twos},
      {"NaN length", ones, threes, 1, nan, 10, Mode::Input, twos, twos},
      {"tiny length", ones, threes, 2, 1e-30f, 10, Mode::Input, twos, twos},
      {"from the ends",
       {{0, 0}, {0, 0}, {0, 0}},
       {{4, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}},
       1, 1, 1, Mode::Output,
       {{0, 0}, {2, 2}, {2, 2}},
       {{4, 4}, {4, 4}, {4, 4}, {2, 2}, {2, 2}}},
  };
  for (Row row : rows) {
    SCOPED_TRACE(row.name);
    LineSimulation_MixSiblingsSystem::Mix(row.a, row.b, row.cells, row.length, row.fadeLength, row.mode);
    EXPECT_TRUE(Near(row.a, row.wantA));
    EXPECT_TRUE(Near(row.b, row.wantB));
  }
}

// Lines without cells (no points, one point) take part in no group, also as the open output of
// a line with cells, which then is simulated alone; a pass over them changes and breaks nothing.
TEST_F(LineSimulationTest, LinesWithoutCellsAreSkipped) {
  engine::GameObject& a = Line("A", 3, 2, {100, 0});
  engine::GameObject& empty = Line("Empty", 0, 0);
  engine::GameObject& single = Line("Single", 1, 0);
  Link(a, empty);
  Link(empty, single);
  FluidPass<MarkGroupsStep>();
  ASSERT_EQ(network->simulationGroups.Count(), 1);
  EXPECT_EQ(ItemOf(a).simulationGroupAsSingle, 0);
  EXPECT_TRUE(ItemOf(empty).simulationGroupsAsOutput.empty());
  EXPECT_EQ(ItemOf(empty).simulationGroupAsSingle, -1);
  EXPECT_TRUE(Near(FluidOf(a).cell, {{0, -1}, {1, -1}}));
  EXPECT_TRUE(FluidOf(empty).cell.empty());
  EXPECT_TRUE(FluidOf(single).cell.empty());
}

// The network is the fluid lines on the root and its active descendants, depth first; a line
// that lacks its item stops group creation with a message naming it.
TEST_F(LineSimulationTest, FindsActiveFluidLinesInHierarchyOrderAndNamesMissingItems) {
  engine::GameObject& first = Line("First", 2, 1);
  Line("FirstChild", 2, 1, {20000, 0}, &first);
  engine::GameObject& off = Line("Off", 2, 1);
  Line("OffChild", 2, 1, {20000, 0}, &off);
  engine::GameObject::Create("NoFluid", *root);
  engine::GameObject& last = Line("Last", 2, 1);
  off.SetActive(false);
  Run<LineSimulation_FindLinesSys>();
  std::vector<std::string> names;
  for (const auto& line : network->lineObjects) names.push_back(line.get()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"First", "FirstChild", "Last"}));

  engine::DestroyImmediate(*last.GetComponent<LineSimulationItem>());
  try {
    Run<LineSimulation_CreateSimulationGroupsSystem>();
    FAIL() << "a line without its item must be reported";
  } catch (const engine::MissingReferenceError& e) {
    EXPECT_EQ(std::string(e.what()), "LineSimulation on 'Network': line 'Last' has no LineSimulationItem");
  }
}

// The second pass reads and writes other lists than the fluid's: a stand-in populate hands each
// line a state list of its own with simulation length 0, so the siblings of a split mix over
// their whole common length. The fluid's cells stay as the first pass left them, and without a
// populate the second pass finds nothing to do.
TEST_F(LineSimulationTest, SecondPassWorksOnTheListsItsPopulateHands) {
  static std::map<const engine::GameObject*, std::pair<Cells, Cells>> states;  // prev, curr
  struct StandInPopulate : UpdateSystem {
    void OnUpdate() override {
      UpdateSystem::ForEach<LineSimulationItem>([](LineSimulationItem& item) {
        auto& [prev, curr] = states[&item.gameObject()];
        item.sourceBuffer = &prev;
        item.targetBuffer = &curr;
        item.simulationLength = 0;
      });
    }
  };
  engine::GameObject& a = Line("A", 3, 2, {5, 5});
  engine::GameObject& b = Line("B", 4, 3, {5, 5});
  engine::GameObject& c = Line("C", 5, 4, {5, 5});
  Link(a, b);
  Link(a, c);
  states.clear();
  states[&a] = {Cells(2, {1, 0}), Cells(2)};
  states[&b] = {Pressures({10, 20, 30}, 1), Cells(3)};
  states[&c] = {Pressures({30, 40, 50, 60}, 1), Cells(4)};

  auto secondPass = [this](bool populate) {
    if (populate) Run<StandInPopulate>();
    Run<LineSimulation_CreateSimulationGroupsSystem>();
    Run<LineSimulation_PrepareSimulationBuffersSys>();
    Run<IdentityStep>();
    Run<LineSimulation_MixSiblingsSystem>();
    Run<LineSimulation_ApplySimulationsSystem>();
    Run<LineSimulation_CleanupSys>();
  };
  FluidPass<IdentityStep>();
  const Cells fluidB = FluidOf(b).cell;
  secondPass(false);
  EXPECT_TRUE(Near(states[&b].second, Cells(3)));
  secondPass(true);
  // The pairs [A+B] and [A+C] are averaged cell by cell over their 5 common cells.
  EXPECT_TRUE(Near(states[&a].second, Cells(2, {1, 0})));
  EXPECT_TRUE(Near(states[&b].second, Pressures({20, 30, 40}, 1)));
  EXPECT_TRUE(Near(states[&c].second, Pressures({20, 30, 40, 60}, 1)));
  EXPECT_TRUE(Near(FluidOf(b).cell, fluidB));
}

}  // namespace
}  // namespace kestrune::testing
