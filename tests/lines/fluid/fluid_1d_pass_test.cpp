#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/jobs.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/fluid/fluid_1d_line_simulation.h"
#include "tests/lines/line_network_fixture.h"

namespace kestrune::testing {
namespace {

using Cells = std::vector<glm::vec2>;

class Fluid1DPassTest : public LineNetworkFixture {
 protected:
  void Refill() {
    Run<LineSimulation_FindLinesSys>();
    Run<GraphNode::Sys>();
    Run<Fluid1DFillLostPressureSys>();
  }
  static float First(engine::GameObject& line) { return FluidOf(line).cell.front().x; }
  static float Last(engine::GameObject& line) { return FluidOf(line).cell.back().x; }
};

// Refill toward the target pressure (20000, at most 1000 per second, half into the open starts):
// with dt 0.02 and a mean of 19500, a = min(1000, 25000) x 0.02 = 20, so every cell gains 10 and
// each source 10 x total cells / sources more, spread over its own cells (none stands out as a
// bead at its start). Lines without cells count neither in the mean nor as sources; a closed
// start is no source.
TEST_F(Fluid1DPassTest, RefillTowardTheTargetPressure) {
  struct Row {
    std::string name;
    float pressure;
    std::function<void(engine::GameObject& s1, engine::GameObject& s2, engine::GameObject& merged)> change;
    float s1, s2, merged;  // every cell of the line after the refill
  };
  const std::vector<Row> rows = {
      // 10 x 40 / 2 = 200 over a source's 10 cells.
      {"two sources, 40 cells", 19500, [](auto&, auto&, auto&) {}, 19530, 19530, 19510},
      {"a closed start is no source", 19500,
       [](auto&, auto& s2, auto&) { s2.template GetComponent<ChannelOpenState>()->isInputOpen = false; }, 19550, 19510,
       19510},
      {"lines without cells are skipped", 19500,
       [this](auto&, auto&, auto&) {
         Line("Empty", 0, 0, {0, 0});
         Line("Single", 1, 0, {0, 0});
       },
       19530, 19530, 19510},
      {"at the target nothing changes", 20000, [](auto&, auto&, auto&) {}, 20000, 20000, 20000},
      {"above it neither", 20500, [](auto&, auto&, auto&) {}, 20500, 20500, 20500},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::GameObject& s1 = Line("S1", 11, 10, {row.pressure, 0});
    engine::GameObject& s2 = Line("S2", 11, 10, {row.pressure, 0});
    engine::GameObject& merged = Line("M", 21, 20, {row.pressure, 0});
    Link(s1, merged);
    Link(s2, merged);
    row.change(s1, s2, merged);
    Refill();
    for (const auto& [line, expected] : {std::pair{&s1, row.s1}, {&s2, row.s2}, {&merged, row.merged}})
      for (const glm::vec2& cell : FluidOf(*line).cell) ASSERT_FLOAT_EQ(cell.x, expected) << line->name();
    for (int i = root->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(root->GetChild(i));
  }
}

// A small deficit is refilled whole; a network with no source spreads only its share.
TEST_F(Fluid1DPassTest, RefillIsCappedByTheDeficitAndNeedsNoSource) {
  engine::GameObject& a = Line("A", 3, 2, {19999, 0});
  Refill();
  // a = 1: half over every cell, half over A's 2 cells x 2 cells in all.
  EXPECT_FLOAT_EQ(First(a), 19999 + 0.5f + 0.5f * 2 / 2);
  EXPECT_FLOAT_EQ(Last(a), 19999 + 0.5f + 0.5f * 2 / 2);
  engine::GameObject& b = Line("B", 3, 2, {19000, 0});
  Link(a, b);
  Link(b, a);  // a loop: no line without inputs, so no source
  FluidOf(a).cell.assign(2, {19000, 0});
  EXPECT_THROW(Refill(), std::runtime_error);  // the loop is reported by the graph
  Run<Fluid1DFillLostPressureSys>();
  EXPECT_FLOAT_EQ(First(a), 19010);
  EXPECT_FLOAT_EQ(First(b), 19010);
}

// Scene faults of a network root: without a settings asset the step stops with a message.
TEST_F(Fluid1DPassTest, ARootWithoutSettingsIsReported) {
  Line("A", 3, 2);
  fluidRoot->simulationSettings = {};
  try {
    FluidPass();
    FAIL() << "a root without settings must be reported";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Fluid1DLineSimulation on 'Network': simulationSettings is not set");
  }
}

// A network with a split and a merge, ticked with the whole fluid pass: the pressure pushed in
// at one end travels through both branches, every cell stays finite, and the result is the same
// bit for bit on one thread and on eight.
TEST_F(Fluid1DPassTest, WholePassIsTheSameOnOneAndEightThreads) {
  fluidRoot->simulationSettings = Settings({});
  engine::GameObject& in = Line("In", 41, 20, {20000, 0});
  engine::GameObject& left = Line("Left", 61, 30);
  engine::GameObject& right = Line("Right", 31, 15);
  engine::GameObject& out = Line("Out", 51, 25);
  Link(in, left);
  Link(in, right);
  Link(left, out);
  Link(right, out);
  const std::vector<engine::GameObject*> lines = {&in, &left, &right, &out};
  auto run = [&](int threads) {
    engine::WorkerLimit limit(threads);
    for (engine::GameObject* line : lines) {
      Fluid1D& fluid = FluidOf(*line);
      fluid.cell.assign(fluid.cell.size(), {20000, 0});
      fluid.prevCell = fluid.cell;
    }
    for (int i = 0; i < 5; ++i) FluidOf(in).cell[static_cast<std::size_t>(i)] = {60000, 40};
    for (int tick = 0; tick < 50; ++tick) FluidPass();
    std::vector<Cells> result;
    for (engine::GameObject* line : lines) result.push_back(FluidOf(*line).cell);
    return result;
  };
  const std::vector<Cells> one = run(1);
  EXPECT_EQ(one, run(8));
  for (const Cells& cells : one)
    for (const glm::vec2& c : cells) ASSERT_TRUE(std::isfinite(c.x) && std::isfinite(c.y) && c.x >= 0.0001f);
  // The push reached the far line through the branches.
  EXPECT_GT(FluidOf(out).cell.front().x, 20000.5f);
}

}  // namespace
}  // namespace kestrune::testing
