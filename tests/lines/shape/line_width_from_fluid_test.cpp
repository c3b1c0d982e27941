/*
 * Checks how the pressure cells of a fluid line become drawn widths. The tests build lines with
 * the fixture, set pressures and starting widths, build the graph, run the system and compare the
 * width lists. The expected gain of a point is an interpolated base width plus (pressure -
 * default) / pressure per unit, floored at 0 and capped. The system adds to what a width list
 * already holds, so running it again on the same line needs the widths refilled first. The graph
 * is built after the lines are linked, because an end point takes its pressure from the next open
 * line.
 */
#include "lines/shape/line_width_from_fluid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/jobs.h"
#include "lines/shape/line_settings_width.h"
#include "lines/shape/line_width_reset.h"
#include "tests/lines/shape/line_shape_from_fluid_fixture.h"

namespace kestrune {
namespace {

using testing::Floats;
using testing::Near;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class LineWidthFromFluidTest : public testing::LineShapeFromFluidFixture {
 protected:
  // Base 2 at the start towards 4 at the end, drawn at pressure 20000, one unit per 10000 above.
  static LineWidthFromFluid& Widen(engine::GameObject& line, float perUnit = 10000) {
    auto& shape = line.AddComponent<LineWidthFromFluid>();
    // In order: the base width range, the pressure at which nothing is added or taken away, and
    // the pressure that makes one unit of width. A cell at 40000 gives (40000 - 20000) / 10000 = 2
    // units.
    shape.settings = {{2, 4}, 20000, perUnit};
    return shape;
  }
};

// Five points: base 2, 2.4, 2.8, 3.2, 3.6 (the end point stops a fifth short of 4).
TEST_F(LineWidthFromFluidTest, WidensWithPressureAboveTheDefault) {
  struct Case {
    std::string name;
    // `before` fills the width list ahead of the run, which tells adding apart from overwriting.
    float pressure, perUnit, before;
    Floats expected;
  };
  // The base at point i is 2 + 2 * i / 5. The floor applies to base and pressure together: at
  // 10000 the first point gains 2 - 1 = 1, while at -30000 even the last comes to 3.6 - 5 and
  // gains 0. A divisor of 0 drops the pressure part but keeps the base, whereas a NaN pressure
  // drops the base too.
  const Case cases[] = {
      {"at the default pressure: the base width", 20000, 10000, 0, {2, 2.4f, 2.8f, 3.2f, 3.6f}},
      {"one unit of width below the default", 10000, 10000, 0, {1, 1.4f, 1.8f, 2.2f, 2.6f}},
      {"no pressure", 0, 10000, 0, {0, 0.4f, 0.8f, 1.2f, 1.6f}},
      {"far below the default adds nothing", -30000, 10000, 0, {0, 0, 0, 0, 0}},
      {"two units above", 40000, 10000, 0, {4, 4.4f, 4.8f, 5.2f, 5.6f}},
      {"added to what the chain holds", 40000, 10000, 1, {5, 5.4f, 5.8f, 6.2f, 6.6f}},
      {"0 per unit: the base alone", 90000, 0, 0, {2, 2.4f, 2.8f, 3.2f, 3.6f}},
      {"narrower with pressure", 30000, -10000, 0, {1, 1.4f, 1.8f, 2.2f, 2.6f}},
      {"a pressure that is not a number adds nothing", kNaN, 10000, 0, {0, 0, 0, 0, 0}},
      {"a runaway pressure is capped", 1e30f, 10000, 0, Floats(5, LineWidthFromFluid::kMaxAddedWidth)},
  };
  for (const Case& c : cases) {
    engine::GameObject& line = FluidLine("Channel", 5, c.pressure);
    Widths(line).assign(5, c.before);
    Widen(line, c.perUnit);
    BuildGraph();
    Run<LineWidthFromFluidSystem>();
    EXPECT_TRUE(Near(Widths(line), c.expected)) << c.name;
    // The system runs over every line in the scene, so each row removes its own before the next
    // one starts.
    engine::DestroyImmediate(line);
  }
}

// A line of three points (bases 2, 8/3, 10/3) with cells at 20000 and 30000: its end point
// reads the first cell of its first open output, or its own last cell.
TEST_F(LineWidthFromFluidTest, EndPointTakesThePressureAtTheStartOfTheNextOpenLine) {
  struct Case {
    std::string name;
    bool firstOpen, secondPresent;
    // 0 means that B is not created at all; 1 creates B with a single point and therefore no
    // cells.
    int firstPoints;
    float end;
  };
  // Base width of the last of three points: 2 + 2 * 2 / 3.
  const float b2 = 10.0f / 3;
  // The number added to b2 tells which cell was read: 1 for the line's own 30000, 2 for C's 40000
  // and 3 for B's 50000.
  const Case cases[] = {
      {"no output: its own last cell", false, false, 0, b2 + 1},
      {"the open output's first cell", true, false, 3, b2 + 3},
      {"the first output is closed: the second", false, true, 3, b2 + 2},
      {"the first of two open outputs", true, true, 3, b2 + 3},
      {"an open output without cells: its own last cell", true, false, 1, b2 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Holds pointers to the objects, so the references taken below stay good when the vector
    // grows.
    std::vector<engine::GameObject*> made;
    engine::GameObject& line = *made.emplace_back(&FluidLine("A", 3));
    Pressures(line, {20000, 30000});
    Widen(line);
    if (c.firstPoints > 0) {
      engine::GameObject& first = *made.emplace_back(&FluidLine("B", c.firstPoints));
      // The trailing 0 is a decoy: reading B's last cell instead of its first would give b2 - 2.
      Pressures(first, c.firstPoints > 1 ? Floats{50000, 0} : Floats{});
      // The output is closed at B's own input end; the link from A stays in place.
      first.GetComponent<ChannelOpenState>()->isInputOpen = c.firstOpen;
      // B is linked before C, and the row with two open outputs relies on that order to make B the
      // first.
      Link(line, first);
    }
    if (c.secondPresent) {
      engine::GameObject& second = *made.emplace_back(&FluidLine("C", 3));
      Pressures(second, {40000, 0});
      Link(line, second);
    }
    BuildGraph();
    Run<LineWidthFromFluidSystem>();
    EXPECT_TRUE(Near(Widths(line), {2, 8.0f / 3 + 1, c.end}));
    for (engine::GameObject* object : made) engine::DestroyImmediate(*object);
  }
}

// Widths are per point, cells per segment: a line without cells gains nothing, and only the
// points that have a cell (the end point reading the out cell) gain width.
TEST_F(LineWidthFromFluidTest, PointsWithoutACellGainNothing) {
  struct Case {
    std::string name;
    int points;
    Floats pressures, before, expected;
  };
  // The base is spread over the number of widths, not cells: four widths give 2, 2.5, 3, 3.5, so
  // the second point becomes 2.5 + 2 with the out cell at 40000. With one cell, point 0 reads it,
  // point 1 reads the out cell and later points keep their 0.5. With three cells and two widths,
  // point 1 has a cell of its own, so it gets 3 + 3 = 6 and the out cell is not used.
  const Case cases[] = {
      {"no points", 0, {}, {}, {}},
      {"one point, no cells", 1, {}, {0.5f}, {0.5f}},
      {"two points, one cell: the end reads the next line", 2, {30000}, {0, 0}, {2 + 1, 3 + 2}},
      {"widths beyond the cells are left alone", 2, {30000}, {0, 0, 0.5f, 0.5f}, {3, 2.5f + 2, 0.5f, 0.5f}},
      {"cells beyond the widths: each point reads its own cell", 2, {30000, 50000, 50000}, {0, 0}, {3, 6}},
  };
  for (const Case& c : cases) {
    engine::GameObject& line = FluidLine("Channel", c.points);
    Pressures(line, c.pressures);
    // Replaces the list the fixture made, so its length can differ from the point count.
    Widths(line) = c.before;
    Widen(line);
    // An open output with cells must not give a line without cells an out cell.
    engine::GameObject& next = FluidLine("Next", 3, 40000);
    Link(line, next);
    BuildGraph();
    Run<LineWidthFromFluidSystem>();
    EXPECT_TRUE(Near(Widths(line), c.expected)) << c.name;
    engine::DestroyImmediate(line);
    engine::DestroyImmediate(next);
  }
}

// The width chain restarts at 0 every frame and the authored base reaches the fluid width;
// lines missing a companion are named after the others are done.
TEST_F(LineWidthFromFluidTest, ResetAndSettingsFeedTheFluidWidth) {
  engine::GameObject& line = FluidLine("Channel", 3);
  // The NaN shows that the reset has to assign 0; scaling or subtracting would keep it.
  Widths(line) = {7, kNaN, -3};
  line.AddComponent<LineWidthReset>();
  line.AddComponent<LineSettings_Width>().startToEndWidth = {1, 4};
  // Starts with a base range of 2 to 4, which the settings system must replace with 1 to 4.
  Widen(line);
  engine::GameObject& bare = Make("Bare");
  bare.AddComponent<LineWidthReset>();
  bare.AddComponent<LineSettings_Width>();

  // The three systems run in the order reset, settings, fluid width. The fluid width adds to the
  // widths, so they must be cleared first, and it reads the range that the settings system has
  // copied over.
  BuildGraph();
  EXPECT_NE(ErrorOf([] { Run<LineResetWidthSystem_Update>(); }).find("LineWidthReset on 'Bare' needs a LineWidth"),
            std::string::npos);
  EXPECT_TRUE(Near(Widths(line), {0, 0, 0}));
  EXPECT_NE(ErrorOf([] { Run<LineSettings_Width::Sys>(); })
                .find("LineSettings_Width on 'Bare' needs a LineWidthFromFluid"),
            std::string::npos);
  EXPECT_EQ(line.GetComponent<LineWidthFromFluid>()->settings.widthStartToEnd, FloatRange(1, 4));
  Run<LineWidthFromFluidSystem>();
  // The new base alone, 1 + 3 * i / 3, since the fixture's own pressure adds nothing here.
  EXPECT_TRUE(Near(Widths(line), {1, 2, 3}));
}

// A line lacking a needed component must not stop the others. The error names the first faulty
// line and what it lacks, and counts the rest.
TEST_F(LineWidthFromFluidTest, ALineWithoutFluidGraphOrWidthsIsNamed) {
  struct Case {
    std::string missing;
    void (*make)(engine::GameObject&);
  };
  // Each row adds two of the three required components and leaves out the one it is named after.
  const Case cases[] = {
      {"LineWidth", [](engine::GameObject& o) {
         o.AddComponent<Fluid1D>();
         o.AddComponent<GraphNode>();
       }},
      {"Fluid1D", [](engine::GameObject& o) {
         o.AddComponent<LineWidth>();
         o.AddComponent<GraphNode>();
       }},
      {"GraphNode", [](engine::GameObject& o) {
         o.AddComponent<LineWidth>();
         o.AddComponent<Fluid1D>();
       }},
  };
  engine::GameObject& good = FluidLine("Good", 2);
  Widen(good);
  BuildGraph();
  for (const Case& c : cases) {
    engine::GameObject& bad = Make("Bad");
    c.make(bad);
    bad.AddComponent<LineWidthFromFluid>();
    // Has none of the required components. It raises the count to 2 while the message must still
    // name 'Bad'.
    engine::GameObject& alsoBad = Make("AlsoBad");
    alsoBad.AddComponent<LineWidthFromFluid>();
    // 'Good' lives through all rows, so without this its widths would grow with each run.
    Widths(good).assign(2, 0);
    const std::string error = ErrorOf([] { Run<LineWidthFromFluidSystem>(); });
    EXPECT_NE(error.find("LineWidthFromFluid on 'Bad' needs a " + c.missing), std::string::npos) << error;
    EXPECT_NE(error.find("2 lines at fault"), std::string::npos) << error;
    EXPECT_TRUE(Near(Widths(good), {2, 3})) << c.missing;
    engine::DestroyImmediate(bad);
    engine::DestroyImmediate(alsoBad);
  }
}

TEST_F(LineWidthFromFluidTest, ResultsDoNotDependOnTheNumberOfThreads) {
  std::vector<engine::GameObject*> lines;
  for (int k = 0; k < 3; ++k) {
    // 700, 761 and 822 points, so the lines do not split into equal shares of work.
    const int points = 700 + 61 * k;
    engine::GameObject& line = FluidLine("Line" + std::to_string(k), points);
    Floats pressures;
    // One cell fewer than points. 7 and 300 share no factor, so the pressures step through 300
    // different values from 15000 to 26212.5, on both sides of the default.
    for (int i = 0; i + 1 < points; ++i) pressures.push_back(15000 + 37.5f * static_cast<float>((i * 7 + k) % 300));
    Pressures(line, pressures);
    Widen(line, 7000 + 1000 * static_cast<float>(k)).settings.widthStartToEnd = {0.3f, 1.7f};
    lines.push_back(&line);
  }
  BuildGraph();
  auto runAll = [&](int threads) {
    engine::WorkerLimit limit(threads);
    // Both runs must start from equal widths, as the second would otherwise add to the result of
    // the first.
    for (engine::GameObject* line : lines) std::fill(Widths(*line).begin(), Widths(*line).end(), 0.125f);
    Run<LineWidthFromFluidSystem>();
    std::vector<Floats> out;
    for (engine::GameObject* line : lines) out.push_back(Widths(*line));
    return out;
  };
  // Compared exactly, not with Near: even a last-bit difference between one and eight threads
  // fails.
  EXPECT_EQ(runAll(1), runAll(8));
}

}  // namespace
}  // namespace kestrune
