/*
 * Checks the systems that reshape a line's width list in place: clamping, smoothing, noise, end
 * bevels and fade-in. Each test gives a line known widths, adds a modifier component, runs its
 * system and compares the list with values worked out by hand. Noise, bevel and fade-in also
 * depend on the distance along the line, taken from a second list that may differ in length. Since
 * every system overwrites its own input, a repeated run starts from the previous result unless the
 * test restores the widths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/jobs.h"
#include "lines/shape/generate_line_mesh_bevel.h"
#include "lines/shape/line_width_fade_in.h"
#include "lines/shape/line_width_min_width.h"
#include "lines/shape/line_width_noise.h"
#include "lines/shape/line_width_smooth.h"
#include "tests/lines/shape/line_shape_fixture.h"

namespace kestrune {
namespace {

using testing::Floats;
using testing::Near;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class LineWidthModifiers : public testing::LineShapeFixture {};

TEST_F(LineWidthModifiers, MinWidthClampsEveryWidth) {
  struct Case {
    std::string name;
    float minWidth, maxWidth;
    Floats widths, expected;
  };
  // The maximum is applied last: with bounds 2 and 1, a width of 0 is raised to 2 and then cut to
  // 1. NaN needs care because it fails every comparison, so a plain std::clamp would let it
  // through.
  const Case cases[] = {
      {"defaults never limit from above", 0.1f, kInf, {0, 0.05f, 0.5f, 1e6f}, {0.1f, 0.1f, 0.5f, 1e6f}},
      {"both bounds", 0.2f, 1, {0, 0.2f, 0.5f, 3}, {0.2f, 0.2f, 0.5f, 1}},
      {"a maximum below the minimum wins", 2, 1, {0, 1.5f, 5}, {1, 1, 1}},
      {"a width that is not a number takes the minimum", 0.1f, 4, {kNaN, 2}, {0.1f, 2}},
  };
  for (const Case& c : cases) {
    engine::GameObject& line = Line(c.widths);
    auto& limits = line.AddComponent<LineWidthMinWidth>();
    limits.minWidth = c.minWidth;
    limits.maxWidth = c.maxWidth;
    Run<LineWidthMinWidthSystem_Update>();
    EXPECT_TRUE(Near(Widths(line), c.expected)) << c.name;
    engine::DestroyImmediate(line);
  }
}

// One pass replaces each interior width by the mean of itself and its two neighbours; the end
// points keep their values.
TEST_F(LineWidthModifiers, SmoothAveragesInteriorPointsPassByPass) {
  struct Case {
    int passes;
    Floats widths, expected;
  };
  // A pass reads only values from the pass before. The middle of 0, 3, 0, 3, 0 becomes (3 + 0 + 3)
  // / 3 = 2; updating in place would use the new left neighbour and give (1 + 0 + 3) / 3 = 4/3.
  // The second pass gives (1 + 2 + 1) / 3 = 4/3 and the third (1 + 4/3 + 1) / 3 = 10/9. Zero or
  // negative counts, and lines without interior points, change nothing.
  const Case cases[] = {
      {1, {0, 3, 0, 3, 0}, {0, 1, 2, 1, 0}},
      {2, {0, 3, 0, 3, 0}, {0, 1, 4.0f / 3, 1, 0}},
      {3, {0, 3, 0, 3, 0}, {0, 7.0f / 9, 10.0f / 9, 7.0f / 9, 0}},  // odd: the result comes back from scratch
      {0, {0, 3, 0, 3, 0}, {0, 3, 0, 3, 0}},
      {-2, {0, 3, 0}, {0, 3, 0}},
      {3, {1, 5}, {1, 5}},
      {3, {7}, {7}},
      {3, {}, {}},
  };
  // All lines in one run: each is smoothed by its own job with its own scratch.
  std::vector<engine::GameObject*> lines;
  for (const Case& c : cases) {
    lines.push_back(&Line(c.widths));
    lines.back()->AddComponent<LineWidthSmooth>().iterationCount = c.passes;
  }
  Run<LineWidthSmoothSystem_Update>();
  // Lines were added in case order, so index i pairs a line with its row.
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_TRUE(Near(Widths(*lines[i]), cases[i].expected)) << cases[i].passes << " passes, case " << i;
}

TEST_F(LineWidthModifiers, SmoothReusesItsScratchWhenTheLineShrinks) {
  engine::GameObject& line = Line({0, 3, 0, 3, 0, 3, 0});
  line.AddComponent<LineWidthSmooth>().iterationCount = 1;
  Run<LineWidthSmoothSystem_Update>();
  EXPECT_TRUE(Near(Widths(line), {0, 1, 2, 1, 2, 1, 0}));
  // Fewer points the next frame: nothing of the longer scratch leaks into the result.
  Widths(line) = {0, 3, 0, 3};
  Run<LineWidthSmoothSystem_Update>();
  // The last point must keep its own 3. An average there would have read a value left from the
  // seven-point run.
  EXPECT_TRUE(Near(Widths(line), {0, 1, 2, 3}));
}

TEST_F(LineWidthModifiers, NoiseOnlyWidensByOneToTwoAmplitudes) {
  constexpr int kPoints = 400;
  // The points are 0.37 apart, so the samples fall at many different places in the noise.
  engine::GameObject& line = Line(Floats(kPoints, 0.5f), 0.37f);
  line.AddComponent<LineWidthNoise>();
  Run<LineWidthNoise::Sys>();
  const Floats& w = Widths(line);
  const auto [lo, hi] = std::minmax_element(w.begin(), w.end());
  // With the default amplitude the noise adds between 1 and 2. It has a lower bound as well as an
  // upper one, so a line cannot get thinner.
  EXPECT_GE(*lo, 0.5f + 1.0f);
  EXPECT_LE(*hi, 0.5f + 2.0f);
  EXPECT_GT(*hi - *lo, 0.2f) << "the noise varies along the line";
}

// A line that starts where another ends, with that length as its start offset, continues the
// other's noise; the scale stretches the noise along the line.
TEST_F(LineWidthModifiers, NoiseContinuesAcrossLinesJoinedEndToEnd) {
  for (const float scale : {1.0f, 2.5f}) {
    engine::GameObject& first = Line(Floats(12, 0), 0.7f, "First");
    engine::GameObject& second = Line(Floats(7, 0), 0.7f, "Second");
    for (engine::GameObject* line : {&first, &second}) {
      auto& noise = line->AddComponent<LineWidthNoise>();
      noise.scale = scale;
      noise.amplitude = 0.25f;
    }
    // Point i of Second lies at 3.5 + 0.7 * i, the place of point 5 + i of First. The seven points
    // of Second therefore match points 5 to 11 of First.
    second.AddComponent<LineStartOffset>().offset = 5 * 0.7f;
    Run<LineWidthNoise::Sys>();
    const Floats tail(Widths(first).begin() + 5, Widths(first).end());
    EXPECT_TRUE(Near(Widths(second), tail)) << "scale " << scale;
    engine::DestroyImmediate(first);
    engine::DestroyImmediate(second);
  }
}

// The noise depends on position and not on the frame, so a second run adds the same amounts again
// and half the sum equals one run. Widths that are not reset between frames keep growing.
TEST_F(LineWidthModifiers, NoiseAddsToTheWidthsOfTheFrameBefore) {
  engine::GameObject& line = Line(Floats(5, 0));
  line.AddComponent<LineWidthNoise>().amplitude = 0.5f;
  Run<LineWidthNoise::Sys>();
  const Floats once = Widths(line);
  Run<LineWidthNoise::Sys>();
  for (float& w : Widths(line)) w /= 2;
  EXPECT_TRUE(Near(Widths(line), once));
}

struct BevelCase {
  std::string name;
  LineEndBevel atStart, atEnd;
  int points;  // one world unit apart
  Floats expected;
};

// The leading true switches the bevel on; a value-initialised LineEndBevel is inactive.
LineEndBevel Bevel(float start, float distance, float endWidth) { return {true, start, distance, endWidth}; }

TEST_F(LineWidthModifiers, BevelNarrowsEachEnd) {
  const LineEndBevel off{};
  // Widths start at 2 and are multiplied by a factor that rises from endWidth to 1 along 3t² -
  // 2t³, where t = (distance from the end - start) / distance. In the third row the point at 2 has
  // t = 0.5, so the factor is 0.75 and the width 1.5. In the overlapping row the middle has t =
  // 0.25 from either end, a factor of 0.15625. The smaller factor is used once; multiplying both
  // would give about 0.024.
  const BevelCase cases[] = {
      {"start: 0 at the end, hermite(0.5) at 1, full from 2", Bevel(0, 2, 0), off, 6, {0, 1, 2, 2, 2, 2}},
      {"end, measured from the last point", off, Bevel(0, 2, 0), 6, {2, 2, 2, 2, 1, 0}},
      {"held at endWidth for `start`, then rising", Bevel(1, 2, 0.5f), off, 5, {1, 1, 1.5f, 2, 2}},
      {"a distance of 0 is a step at `start`", Bevel(2, 0, 0), off, 4, {0, 0, 2, 2}},
      {"overlapping bevels: the narrower wins", Bevel(0, 4, 0), Bevel(0, 4, 0), 3, {0, 2 * 0.15625f, 0}},
      {"inactive bevels leave the widths", off, off, 3, {2, 2, 2}},
  };
  for (const BevelCase& c : cases) {
    engine::GameObject& line = Line(Floats(static_cast<std::size_t>(c.points), 2));
    auto& bevel = line.AddComponent<GenerateLineMeshBevel>();
    bevel.bevelStart = c.atStart;
    bevel.bevelEnd = c.atEnd;
    Run<GenerateLineMeshBevel::Sys>();
    EXPECT_TRUE(Near(Widths(line), c.expected)) << c.name;
    engine::DestroyImmediate(line);
  }
}

TEST_F(LineWidthModifiers, FadeInScalesBySmoothstepAlongTheLine) {
  struct Case {
    std::string name;
    FloatRange range;
    Floats expected;  // at lengths 0, 1, 2, 3, 4
  };
  // The factor is the smoothstep of (length - min) / (max - min), clamped to 0..1, so length 2 in
  // the range 1 to 3 gives 0.5 * 3 = 1.5. With equal ends the point exactly on the step already
  // has full width. A reversed range needs no special case: length 0 gives (0 - 3) / (1 - 3) =
  // 1.5, clamped to full width.
  const Case cases[] = {
      {"no width before min, full from max", {1, 3}, {0, 0, 1.5f, 3, 3}},
      {"equal ends: a step, no division by zero", {2, 2}, {0, 0, 3, 3, 3}},
      {"the default range fades nothing", {}, {3, 3, 3, 3, 3}},
      {"a reversed range fades the line out", {3, 1}, {3, 3, 1.5f, 0, 0}},
  };
  for (const Case& c : cases) {
    engine::GameObject& line = Line(Floats(5, 3));
    line.AddComponent<LineWidthFadeIn>().range = c.range;
    Run<LineWidthFadeIn::Sys>();
    EXPECT_TRUE(Near(Widths(line), c.expected)) << c.name;
    engine::DestroyImmediate(line);
  }
}

// The list systems keep every list at the point count; until they have run, a modifier touches
// only the points both of its lists hold, and a line without a list it needs is left alone.
TEST_F(LineWidthModifiers, ListsOfDifferentLengthsAreReadOnlyWhereBothHoldPoints) {
  engine::GameObject& longWidths = Line(Floats(9, 1));
  // Nine widths but only two lengths; the next line has the opposite, two widths and seven
  // lengths.
  longWidths.GetComponent<LineLength>()->lengthsAlongLine.resize(2);
  engine::GameObject& shortWidths = Line(Floats(2, 1));
  shortWidths.GetComponent<LineLength>()->lengthsAlongLine = {0, 1, 2, 3, 4, 5, 6};
  shortWidths.GetComponent<LineLength>()->length = 6;
  engine::GameObject& noLengths = Make("Bare");
  // Has widths but no LineLength, so each of the three systems must pass it over.
  noLengths.AddComponent<LineWidth>().widths = {1, 1};
  for (engine::GameObject* line : {&longWidths, &shortWidths, &noLengths}) {
    line->AddComponent<LineWidthNoise>().amplitude = 0;  // adds exactly 0
    // A step at 0.5 clears the point at length 0 and keeps the one at 1. Missing lengths read as 0
    // would show up as further zeros.
    line->AddComponent<LineWidthFadeIn>().range = {0.5f, 0.5f};
    // With start and distance both 0 the factor is already 1 at the end itself, so a halved width
    // would mean a wrongly read length.
    line->AddComponent<GenerateLineMeshBevel>().bevelEnd = Bevel(0, 0, 0.5f);
  }
  Run<LineWidthNoise::Sys>();
  Run<LineWidthFadeIn::Sys>();
  Run<GenerateLineMeshBevel::Sys>();
  EXPECT_TRUE(Near(Widths(longWidths), {0, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_TRUE(Near(Widths(shortWidths), {0, 1}));
  EXPECT_TRUE(Near(Widths(noLengths), {1, 1}));
}

TEST_F(LineWidthModifiers, ResultsDoNotDependOnTheNumberOfThreads) {
  std::vector<engine::GameObject*> lines;
  for (int k = 0; k < 3; ++k) {
    Floats widths(1000 + 37 * k);
    // Widths swing between 0.1 and 0.5, so the minimum of 0.25 takes effect on some points and not
    // on others.
    for (std::size_t i = 0; i < widths.size(); ++i) widths[i] = 0.3f + 0.2f * std::sin(0.05f * static_cast<float>(i));
    engine::GameObject& line = Line(widths, 0.13f);
    line.AddComponent<LineStartOffset>().offset = 4.5f * static_cast<float>(k);
    line.AddComponent<LineWidthMinWidth>().minWidth = 0.25f;
    // An odd count, so the result has to come back from the scratch list.
    line.AddComponent<LineWidthSmooth>().iterationCount = 3;
    line.AddComponent<LineWidthNoise>().scale = 3;
    line.AddComponent<GenerateLineMeshBevel>().bevelStart = Bevel(1, 4, 0.1f);
    line.AddComponent<LineWidthFadeIn>().range = {0, 7};
    lines.push_back(&line);
  }
  // The order of the systems affects the result, as each works on the widths left by the one
  // before; both runs share this sequence. The widths are copied out because the next run
  // overwrites them.
  auto runAll = [&](int threads) {
    engine::WorkerLimit limit(threads);
    Run<LineWidthMinWidthSystem_Update>();
    Run<LineWidthSmoothSystem_Update>();
    Run<LineWidthNoise::Sys>();
    Run<GenerateLineMeshBevel::Sys>();
    Run<LineWidthFadeIn::Sys>();
    std::vector<Floats> out;
    for (engine::GameObject* line : lines) out.push_back(Widths(*line));
    return out;
  };
  std::vector<Floats> start;
  for (engine::GameObject* line : lines) start.push_back(Widths(*line));
  const std::vector<Floats> one = runAll(1);
  // Only the widths are put back. The smoothing scratch stays as the first run left it, and must
  // not affect the second.
  for (std::size_t k = 0; k < lines.size(); ++k) Widths(*lines[k]) = start[k];
  EXPECT_EQ(one, runAll(8));
}

}  // namespace
}  // namespace kestrune
