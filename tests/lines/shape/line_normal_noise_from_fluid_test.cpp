/*
 * Checks the noise that low fluid pressure adds to a line's normal offsets. Tests build lines with
 * WigglingLine, set pressures or links, call BuildGraph and then run the system once. The expected
 * offsets come from FullWiggle, which works the formula out separately for a line at pressure 0.
 * BuildGraph has to come after the lines and links are in place, because the end point of a line
 * reads across the link. The system adds to the offsets, so tests that run it again on the same
 * line refill them first.
 */
#include "lines/shape/line_normal_noise_from_fluid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/loop/clock.h"
#include "engine/platform/jobs.h"
#include "geometry/math/perlin_utils.h"
#include "tests/lines/shape/line_shape_from_fluid_fixture.h"

namespace kestrune {
namespace {

using testing::Floats;
using testing::Near;

// Stands for a broken pressure, which must leave the line still and not spread into its offsets.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// WigglingLine and FullWiggle repeat the same numbers (start offset 3, amplitude 0.5, scale 2,
// speed 0.5), so a change to one needs the same change in the other.
class LineNormalNoiseFromFluidTest : public testing::LineShapeFromFluidFixture {
 protected:
  // A wiggling line of `points` points 0.37 apart whose start lies 3 units down the network.
  engine::GameObject& WigglingLine(const std::string& name, int points, float pressure) {
    // The length follows from the spacing: 6 points give 0.37 x 5 = 1.85, and a single point gives
    // 0.
    engine::GameObject& line = FluidLine(name, points, pressure, 0.37f * static_cast<float>(points - 1));
    line.AddComponent<LineStartOffset>().offset = 3;
    auto& noise = line.AddComponent<LineNormalNoiseFromFluid>();
    noise.amplitude = 0.5f;
    noise.scale = 2;
    noise.speed = 0.5f;
    return line;
  }
  // The full wiggle at each point: (noise(length / 2 + 3 / 2 + time / 2) - 0.5) x 2 x 0.5.
  static Floats FullWiggle(engine::GameObject& line) {
    // The start offset is a fixed 3 here, not read from the line, so the result doesn't hold for a
    // line whose offset was changed afterwards.
    const float phase = 3.0f / 2 + engine::Clock::time() * 0.5f;
    Floats out;
    for (float l : line.GetComponent<LineLength>()->lengthsAlongLine)
      out.push_back((PerlinUtils::Noise(l / 2 + phase, 0) - 0.5f) * 2 * 0.5f);
    return out;
  }
  static Floats Scaled(Floats values, float k) {
    for (float& v : values) v *= k;
    return values;
  }
};

// The wiggle grows from none at the threshold (10000) to full at pressure 0, and runs with the
// start offset and the game time.
TEST_F(LineNormalNoiseFromFluidTest, WigglesWherePressureIsBelowTheThreshold) {
  engine::Clock::BeginFrame(0.25);
  engine::Clock::BeginFrame(0.25);
  // At time 0 the speed term would vanish and its effect would go unchecked.
  ASSERT_GT(engine::Clock::time(), 0.0f);
  struct Case {
    std::string name;
    float pressure, k;
  };
  // k is the expected share of the full wiggle, 1 - pressure / 10000 held at 0 or above: 5000
  // gives 0.5, while 20000 would give -1 and must count as 0.
  const Case cases[] = {
      {"empty channel: the full amplitude", 0, 1},
      {"half the threshold: half", 5000, 0.5f},
      {"exactly at the threshold: none", 10000, 0},
      {"above: none", 20000, 0},
      {"a pressure that is not a number: none", kNaN, 0},
  };
  for (const Case& c : cases) {
    engine::GameObject& line = WigglingLine("Channel", 6, c.pressure);
    // Starting from 0.25 instead of 0 shows that the wiggle is added to the offsets and doesn't
    // replace them.
    Offsets(line).assign(6, 0.25f);
    BuildGraph();
    Run<LineNormalNoiseFromFluid::Sys>();
    Floats expected = Scaled(FullWiggle(line), c.k);
    for (float& v : expected) v += 0.25f;
    EXPECT_TRUE(Near(Offsets(line), expected)) << c.name;
    // Near allows a difference of 0.00001; a still line must not change at all.
    if (c.k == 0) {
      EXPECT_EQ(Offsets(line), Floats(6, 0.25f)) << c.name << ": untouched";
    }
    // The next case builds a line of the same name, and only that one should be in its graph.
    engine::DestroyImmediate(line);
  }
  // No system runs on this line; it only shows that the expected values vary, since a flat wiggle
  // would make the cases above prove little.
  engine::GameObject& probe = WigglingLine("Probe", 6, 0);
  const Floats full = FullWiggle(probe);
  EXPECT_GT(*std::max_element(full.begin(), full.end()) - *std::min_element(full.begin(), full.end()), 0.05f)
      << "the lengths must sample the noise where it varies";
}

// A full line (above the threshold) flowing into an empty one: only its end point, which reads
// the next line's first cell, wiggles. Lines without cells wiggle nowhere.
TEST_F(LineNormalNoiseFromFluidTest, TheEndPointReadsTheNextLineAndShortLinesStayStill) {
  engine::GameObject& full = WigglingLine("Full", 4, 20000);
  engine::GameObject& empty = WigglingLine("Empty", 4, 0);
  Link(full, empty);
  engine::GameObject& single = WigglingLine("Single", 1, 0);
  // WigglingLine would give 0 points a length of 0.37 x -1, so this line gets its components by
  // hand.
  engine::GameObject& none = FluidLine("None", 0, 0);
  none.AddComponent<LineStartOffset>();
  none.AddComponent<LineNormalNoiseFromFluid>();
  Link(single, empty);
  BuildGraph();
  Run<LineNormalNoiseFromFluid::Sys>();
  EXPECT_TRUE(Near(Offsets(full), {0, 0, 0, FullWiggle(full)[3]}));
  // Without this, an expected value of 0 would let the check above pass with no wiggle at the end
  // point.
  EXPECT_NE(Offsets(full)[3], 0.0f);
  // Empty leads to no further line, yet its end point must wiggle as fully as the rest.
  EXPECT_TRUE(Near(Offsets(empty), FullWiggle(empty)));
  EXPECT_TRUE(Near(Offsets(single), {0}));
  EXPECT_TRUE(Offsets(none).empty());
}

TEST_F(LineNormalNoiseFromFluidTest, ALineMissingAListOrWithABadScaleIsNamed) {
  struct Case {
    std::string name, message;
    void (*spoil)(engine::GameObject&);
  };
  // Each spoil breaks one thing on an otherwise working line, so the message can have only that
  // cause.
  const Case cases[] = {
      {"no start offset", "'Bad' needs a LineStartOffset",
       [](engine::GameObject& o) { engine::DestroyImmediate(*o.GetComponent<LineStartOffset>()); }},
      {"no offsets", "'Bad' needs a LineNormalOffsets",
       [](engine::GameObject& o) { engine::DestroyImmediate(*o.GetComponent<LineNormalOffsets>()); }},
      {"no fluid", "'Bad' needs a Fluid1D",
       [](engine::GameObject& o) { engine::DestroyImmediate(*o.GetComponent<Fluid1D>()); }},
      {"scale 0", "'Bad' has a scale that is not above 0",
       [](engine::GameObject& o) { o.GetComponent<LineNormalNoiseFromFluid>()->scale = 0; }},
  };
  engine::GameObject& good = WigglingLine("Good", 5, 0);
  for (const Case& c : cases) {
    engine::GameObject& bad = WigglingLine("Bad", 5, 0);
    c.spoil(bad);
    BuildGraph();
    // Good lives through all cases, so its offsets go back to 0 before each run.
    Offsets(good).assign(5, 0);
    const std::string error = ErrorOf([] { Run<LineNormalNoiseFromFluid::Sys>(); });
    EXPECT_NE(error.find("LineNormalNoiseFromFluid on " + c.message), std::string::npos) << c.name << ": " << error;
    // The error may not cost the other lines their update: Good must have its full wiggle although
    // the run threw.
    EXPECT_TRUE(Near(Offsets(good), FullWiggle(good))) << c.name;
    // The case that removes the offsets leaves no list to check; in the others the bad line must
    // stay untouched.
    if (auto* offsets = bad.GetComponent<LineNormalOffsets>()) {
      EXPECT_EQ(offsets->normalOffsets, Floats(5, 0)) << c.name;
    }
    engine::DestroyImmediate(bad);
  }
}

TEST_F(LineNormalNoiseFromFluidTest, ResultsDoNotDependOnTheNumberOfThreads) {
  engine::Clock::BeginFrame(0.2);
  std::vector<engine::GameObject*> lines;
  for (int k = 0; k < 3; ++k) {
    const int points = 800 + 45 * k;
    engine::GameObject& line = WigglingLine("Line" + std::to_string(k), points, 0);
    Floats pressures;
    // One pressure per cell, one fewer than the points. Values run from 0 to nearly 13800, so each
    // line has cells on both sides of the 10000 threshold.
    for (int i = 0; i + 1 < points; ++i) pressures.push_back(23.0f * static_cast<float>((i * 5 + k) % 600));
    Pressures(line, pressures);
    line.GetComponent<LineStartOffset>()->offset = 1.5f * static_cast<float>(k);
    lines.push_back(&line);
  }
  BuildGraph();
  auto runAll = [&](int threads) {
    engine::WorkerLimit limit(threads);
    for (engine::GameObject* line : lines) std::fill(Offsets(*line).begin(), Offsets(*line).end(), 0.125f);
    Run<LineNormalNoiseFromFluid::Sys>();
    std::vector<Floats> out;
    for (engine::GameObject* line : lines) out.push_back(Offsets(*line));
    return out;
  };
  // Must match bit for bit; each run refills the offsets with 0.125, so neither builds on the
  // other.
  EXPECT_EQ(runAll(1), runAll(8));
}

}  // namespace
}  // namespace kestrune
