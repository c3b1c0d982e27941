#include "lines/fluid/fluid_1d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/core/scenes/load_context.h"
#include "engine/loop/clock.h"
#include "lines/base/lines_base_systems.h"
#include "lines/fluid/fluid_1d_line_simulation.h"
#include "lines/fluid/fluid_1d_simulation_settings.h"
#include "lines/lines_systems.h"
#include "tests/lines/line_network_fixture.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune::testing {
namespace {

using Cells = std::vector<glm::vec2>;
using StepSystem = Fluid1DSimulationGroup_SimulateStepSystem;

::testing::AssertionResult Near(const Cells& got, const Cells& want, float tolerance = 1e-4f) {
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << got.size() << " cells, expected " << want.size();
  for (std::size_t i = 0; i < got.size(); ++i)
    if (!(std::abs(got[i].x - want[i].x) <= tolerance && std::abs(got[i].y - want[i].y) <= tolerance))
      return ::testing::AssertionFailure() << "cell " << i << " is (" << got[i].x << ", " << got[i].y << "), expected ("
                                           << want[i].x << ", " << want[i].y << ")";
  return ::testing::AssertionSuccess();
}

Fluid1DSimulationSettings Settings(int iterations, float drag, float pressureForce, float diffusion) {
  Fluid1DSimulationSettings s;
  s.iterationCount = iterations;
  s.drag = drag;
  s.pressureForce = pressureForce;
  s.diffusion = diffusion;
  return s;
}

Cells Stepped(Cells cells, float length, const Fluid1DSimulationSettings& settings, float dt) {
  Cells scratch(cells.size());
  StepSystem::Step(cells, scratch, length, settings, dt);
  return cells;
}

// One sub-step on short chains (cell size 1 unless said), each row isolating one part of the
// scheme, values worked out by hand.
TEST(Fluid1DStep, PressureDiffusionAdvectionAndDragAgainstHandValues) {
  struct Row {
    std::string name;
    Cells cells;
    float length;
    Fluid1DSimulationSettings settings;
    float dt;
    Cells want;
  };
  const float halve = 4 * std::log(2.0f);  // damping exp(-drag x 0.25) = 0.5
  const std::vector<Row> rows = {
      // acc = 0.1 x (p[k-1] - 2 p[k] + p[k+1]) with the ends their own neighbours: -1, -3, -2;
      // v = acc x 0.5 = -0.5, -1.5, -1; the cells then move by v x 0.5 to -0.25 (a quarter of
      // it leaves the chain), 0.25 and 1.5, each split between the two cells it reaches.
      {"pressure pushes", {{10, 0}, {20, 0}, {40, 0}}, 3, Settings(1, 0, 0.1f, 0), 0.5f,
       {{22.5f, -1.5f}, {25, -0.875f}, {20, -0.5f}}},
      // Each cell takes half the way to the mean of itself and its neighbours.
      {"diffusion", {{30, 0}, {3, 0}, {3, 0}}, 3, Settings(1, 0, 0, 0.5f), 0.5f, {{25.5f, 0}, {7.5f, 0}, {3, 0}}},
      // Everything moves a quarter cell on: a quarter of the last cell leaves the chain.
      {"advection", {{10, 1}, {10, 1}, {10, 1}}, 3, Settings(1, 0, 0.1f, 0), 0.25f, {{7.5f, 0.75f}, {10, 1}, {10, 1}}},
      {"advection and drag", {{10, 1}, {10, 1}, {10, 1}}, 3, Settings(1, halve, 0.1f, 0), 0.25f,
       {{7.5f, 0.375f}, {10, 0.5f}, {10, 0.5f}}},
      // Twice the cell size: the same velocity moves an eighth of a cell.
      {"longer cells", {{10, 1}, {10, 1}, {10, 1}}, 6, Settings(1, 0, 0.1f, 0), 0.25f,
       {{8.75f, 0.875f}, {10, 1}, {10, 1}}},
      // One cell alone: no push, no diffusion, and the share h v / cellSize leaves the chain.
      {"one cell", {{100, 2}}, 1, Settings(1, 0, 0.1f, 0.5f), 0.25f, {{50, 1}}},
      {"pressure never falls below the floor", {{0.00005f, 0}, {0, 0}}, 2, Settings(1, 0, 0.1f, 0.1f), 0.02f,
       {{0.0001f, 0}, {0.0001f, 0}}},
      {"uniform and at rest stays", Cells(4, {20000, 0}), 4, Settings(8, 0, 0.1f, 0.1f), 0.02f, Cells(4, {20000, 0})},
      {"chain shorter than 0.0001 is not stepped", {{10, 5}, {30, 5}}, 0.00009f, Settings(8, 0, 0.1f, 0.1f), 0.02f,
       {{10, 5}, {30, 5}}},
      {"no iterations", {{10, 5}, {30, 5}}, 2, Settings(0, 0, 0.1f, 0.1f), 0.02f, {{10, 5}, {30, 5}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(Near(Stepped(row.cells, row.length, row.settings, row.dt), row.want));
  }
}

// The tick is split into iterationCount sub-steps of dt / iterationCount.
TEST(Fluid1DStep, SubStepsDivideTheTick) {
  const Cells cells = {{100, 3}, {40, -2}, {70, 1}, {10, 0}, {90, 4}};
  const Cells once = Stepped(Stepped(cells, 5, Settings(1, 0.5f, 0.2f, 0.3f), 0.01f), 5, Settings(1, 0.5f, 0.2f, 0.3f), 0.01f);
  EXPECT_TRUE(Near(Stepped(cells, 5, Settings(2, 0.5f, 0.2f, 0.3f), 0.02f), once));
}

// Whatever another writer left in the cells, a step gives finite cells with pressures at or
// above the floor.
TEST(Fluid1DStep, CellsStayFiniteWhateverTheyHeld) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Cells> inputs = {
      {{nan, 0}, {10, 0}, {10, nan}},
      {{inf, 1}, {10, -inf}, {1e30f, 1e30f}},
      {{1e38f, 0}, {0, 0}, {1e38f, 0}},
      {{10, 1e30f}, {10, -1e30f}, {10, 0}},
  };
  for (const Cells& input : inputs) {
    Cells cells = input;
    for (int tick = 0; tick < 3; ++tick) cells = Stepped(cells, 3, Settings(8, 0, 1000, 1), 0.02f);
    for (const glm::vec2& c : cells) {
      EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y)) << c.x << ", " << c.y;
      EXPECT_GE(c.x, 0.0001f);
    }
  }
}

// Contents that move to just short of the end of the chain round to the cell past it: they
// leave the chain and nothing is written beyond it (cells and scratch end in a sentinel).
TEST(Fluid1DStep, ContentsRoundingPastTheLastCellAreLost) {
  struct Row {
    std::string name;
    Cells cells;
    Cells want;
  };
  const float justBelowOne = std::nextafter(1.0f, 0.0f);             // 0 + this + 1 rounds to 2
  const float justBelowOneAtTwo = 1.0f - std::ldexp(1.0f, -23);      // 1 + this + 1 rounds to 3
  const std::vector<Row> rows = {
      {"one cell", {{100, justBelowOne}}, {{0.0001f, 0}}},
      {"two cells, the last one leaves",
       {{100, justBelowOneAtTwo}, {100, justBelowOneAtTwo}},
       {{0.0001f, 1.2e-7f}, {100 * justBelowOneAtTwo, justBelowOneAtTwo * justBelowOneAtTwo}}},
  };
  const glm::vec2 sentinel(7, 7);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::size_t n = row.cells.size();
    Cells cells = row.cells, scratch(n);
    cells.push_back(sentinel);
    scratch.push_back(sentinel);
    // Cell size 1 and one sub-step of 1: each cell moves by its velocity in cells.
    StepSystem::Step(std::span(cells).first(n), std::span(scratch).first(n), static_cast<float>(n),
                     Settings(1, 0, 0, 0), 1);
    EXPECT_EQ(cells.back(), sentinel);
    EXPECT_EQ(scratch.back(), sentinel);
    cells.pop_back();
    EXPECT_TRUE(Near(cells, row.want, 1e-5f));
  }
}

// Chains of a known start stepped for many ticks: a few cells pinned to the values the plain
// cell-by-cell form of the scheme gave, so a faster form is held to the same numbers (within
// 1e-5 of the value, room for a different rounding of the same sums). The rows take calm
// chains (every landing next door), fast ones (contents jumping several cells), chains longer
// than a block of work, and a fast cell in a calm chain.
TEST(Fluid1DStep, KnownChainsKeepTheirValuesOverManyTicks) {
  struct Pin {
    int cell;
    glm::vec2 want;
  };
  struct Row {
    std::string name;
    int cells;
    float velocityScale;
    Fluid1DSimulationSettings settings;
    int ticks;
    std::vector<Pin> pins;
    int fastCell = -1;  // this cell alone starts at velocity 300
  };
  const Fluid1DSimulationSettings defaults;
  const std::vector<Row> rows = {
      {"calm, 13 cells", 13, 0.5f, defaults, 25,
       {{0, {4195.34668f, -1.272946f}}, {6, {4480.15576f, 0.396159202f}}, {12, {4426.99316f, 1.31901503f}}}},
      {"fast, landings several cells away", 9, 40, defaults, 10,
       {{0, {2773.21167f, -1.25816929f}}, {4, {2569.62622f, -1.00236249f}}, {8, {3051.50757f, 0.999519825f}}}},
      {"drag and strong diffusion, 150 cells", 150, 2, Settings(5, 2, 0.3f, 0.4f), 30,
       {{0, {11752.7451f, -2.13164401f}},
        {63, {9752.6582f, 3.39206052f}},
        {64, {11389.1758f, 1.57745337f}},
        {128, {10779.0156f, 1.97424686f}},
        {149, {10799.124f, 3.08696389f}}}},
      {"600 cells", 600, 1.5f, defaults, 20,
       {{0, {11865.5762f, -8.15544224f}},
        {255, {19876.5879f, 0.0499699563f}},
        {256, {20440.666f, 0.00858970918f}},
        {257, {19926.5137f, 0.382838577f}},
        {511, {19754.4902f, -0.294778526f}},
        {512, {20264.7637f, 0.206503466f}},
        {599, {11664.7695f, 8.41714096f}}}},
      {"one cell", 1, 3, defaults, 5, {{0, {361.16925f, -0.866806209f}}}},
      {"two cells", 2, 3, defaults, 5, {{0, {4030.2439f, 0.300679833f}}, {1, {3993.18213f, 0.414325029f}}}},
      {"a fast cell in a calm chain", 70, 0.5f, defaults, 10,
       {{0, {11122.5234f, -6.88816738f}},
        {38, {12021.8018f, 5.77717733f}},
        {41, {19837.3594f, -0.533673525f}},
        {69, {11804.2012f, 8.08945847f}}},
       40},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Cells cells;
    for (int k = 0; k < row.cells; ++k)
      cells.emplace_back(20000 + 3000 * ((k * 7) % 11 - 5), row.velocityScale * static_cast<float>((k * 5) % 9 - 4));
    if (row.fastCell >= 0) cells[static_cast<std::size_t>(row.fastCell)].y = 300;
    const float length = 0.1f * static_cast<float>(row.cells);
    for (int tick = 0; tick < row.ticks; ++tick) cells = Stepped(cells, length, row.settings, 0.02f);
    for (const Pin& pin : row.pins) {
      const glm::vec2 got = cells[static_cast<std::size_t>(pin.cell)];
      EXPECT_NEAR(got.x, pin.want.x, 1e-5f * std::max(1.0f, std::abs(pin.want.x))) << "cell " << pin.cell;
      EXPECT_NEAR(got.y, pin.want.y, 1e-5f * std::max(1.0f, std::abs(pin.want.y))) << "cell " << pin.cell;
    }
  }
}

class Fluid1DTest : public LineNetworkFixture {};

// A change of the point count refills every list from the pools (cell k at k / cellCount of the
// way); fewer than two points give no cells; the length follows the line every frame.
TEST_F(Fluid1DTest, SizingFromTheLineRefillsFromThePools) {
  engine::GameObject& line = Line("A", 5, 4, {1, 1});
  line.AddComponent<Fluid1DSizeFromLine>();
  Fluid1D& fluid = FluidOf(line);
  LineLength& lengths = *line.GetComponent<LineLength>();
  fluid.pressurePoolStart = {100, 0};
  fluid.pressurePoolEnd = {200, -4};
  Run<Fluid1DSizeFromLine::Sys>();
  EXPECT_TRUE(Near(fluid.cell, Cells(4, {1, 1})));  // the count is unchanged: nothing refilled
  struct Row {
    int points;
    Cells want;
  };
  const Row rows[] = {
      {3, {{100, 0}, {150, -2}}},
      {5, {{100, 0}, {125, -1}, {150, -2}, {175, -3}}},
      {1, {}},
      {0, {}},
      {2, {{100, 0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.points);
    lengths.lengthsAlongLine.assign(static_cast<std::size_t>(row.points), 0);
    lengths.length = 3.5f;
    Run<Fluid1DSizeFromLine::Sys>();
    EXPECT_TRUE(Near(fluid.cell, row.want));
    EXPECT_TRUE(Near(fluid.prevCell, row.want));
    EXPECT_TRUE(Near(fluid.interpolatedCell, row.want));
    EXPECT_EQ(fluid.length, 3.5f);
  }
}

TEST_F(Fluid1DTest, InterpolationBlendsTheLastTwoTicks) {
  engine::GameObject& line = Line("A", 3, 2);
  Fluid1D& fluid = FluidOf(line);
  fluid.prevCell = {{100, 0}, {0, 10}};
  fluid.cell = {{200, 4}, {100, 0}};
  PhysicsTime::dt = 0.02f;
  PhysicsTime::fixedTime = static_cast<float>(engine::Clock::time()) - 0.005f;  // a quarter of the tick on
  Run<Fluid1D::InterpolateSys>();
  EXPECT_TRUE(Near(fluid.interpolatedCell, {{125, 1}, {25, 7.5f}}, 1e-3f));
  EXPECT_EQ(Fluid1DUtils::GetCellSize(fluid), 1.0f);
}

class Fluid1DSettingsFile : public SceneFileFixture {};

TEST_F(Fluid1DSettingsFile, LoadsTheDefaultsAndRefusesBadValues) {
  engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
  const auto channel = engine::Resources::Load<Fluid1DSimulationSettingsAsset>("fluids/channel.json");
  EXPECT_GE(channel->settings.iterationCount, 1);

  engine::Resources::SetRoot(folder.path().string());
  std::filesystem::create_directories(folder.path() / "fluids");
  Write(R"({"settings": {}})", "fluids/defaults.json");
  const auto defaults = engine::Resources::Load<Fluid1DSimulationSettingsAsset>("fluids/defaults.json");
  EXPECT_EQ(defaults->settings.iterationCount, 8);
  EXPECT_EQ(defaults->settings.drag, 0);
  EXPECT_EQ(defaults->settings.pressureForce, 0.1f);
  EXPECT_EQ(defaults->settings.diffusion, 0.1f);

  const std::vector<Refusal<>> rows = {
      {R"({"settings": {"drag": -0.5}})", "settings.drag"},
      {R"({"settings": {"iterationCount": 0}})", "settings.iterationCount"},
      {R"({"settings": {"iterationCount": 1000000}})", "settings.iterationCount"},
      {R"({"settings": {"diffusion": 1.5}})", "settings.diffusion"},
      {R"({"settings": {"pressureForce": -1}})", "settings.pressureForce"},
      {R"({"settings": {"viscosity": 1}})", "settings.viscosity"},
      {R"({"setings": {}})", "setings"},
      {R"({})", "expected {\"settings\""},
      {R"([1, 2])", "fluids/bad"},
  };
  int index = 0;
  ExpectRefusals(rows, [&](const std::string& text) {
    const std::string path = "fluids/bad" + std::to_string(index++) + ".json";
    Write(text, path);
    engine::Resources::Load<Fluid1DSimulationSettingsAsset>(path);
  });
}

// A network root without its settings would fail in every physics tick: the file is refused.
TEST_F(Fluid1DSettingsFile, ANetworkRootWithoutSettingsIsRefused) {
  RegisterLinesBaseComponents();
  RegisterLinesComponents();
  const std::vector<Refusal<>> rows = {
      {R"({"type": "Fluid1DLineSimulation", "targetPressure": 100})",
       "scenes/test.json: object 'Network': component 'Fluid1DLineSimulation': field 'simulationSettings': this "
       "field is required"},
      {R"({"type": "Fluid1DLineSimulation", "simulationSettings": null})",
       "field 'simulationSettings': this field is required; null names nothing"},
  };
  ExpectRefusals<engine::AssetFileError>(rows, [&](const std::string& component) {
    Write(R"({"objects": [{"name": "Network", "components": [)" + component + "]}]}");
    Load();
  });
}

}  // namespace
}  // namespace kestrune::testing
