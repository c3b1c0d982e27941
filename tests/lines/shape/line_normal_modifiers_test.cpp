/*
 * Checks the systems that clear a line's normal offsets and add noise to them. Each test builds
 * lines with OffsetLine, which leaves all offsets at 0, adds the modifier under test, runs one
 * update of its system and reads the same offset list back. Offsets are changed in place, so a
 * test that runs the noise twice has to refill them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/jobs.h"
#include "lines/shape/line_normal_noise.h"
#include "lines/shape/line_normal_reset.h"
#include "tests/lines/shape/line_shape_fixture.h"

namespace kestrune {
namespace {

using testing::Floats;
using testing::Near;

class LineNormalModifiers : public testing::LineShapeFixture {};

TEST_F(LineNormalModifiers, ResetClearsEveryOffset) {
  engine::GameObject& line = OffsetLine(130);
  // Offsets run from -60 to 69, so negative, zero and positive values all have to be cleared.
  for (std::size_t i = 0; i < Offsets(line).size(); ++i) Offsets(line)[i] = static_cast<float>(i) - 60;
  line.AddComponent<LineNormalReset>();
  Run<LineNormalReset::Sys>();
  EXPECT_EQ(Offsets(line), Floats(130, 0.0f));
}

TEST_F(LineNormalModifiers, NoiseSwingsAboutAmplitudeEitherSide) {
  // 500 points 0.31 apart cover about 155 units, enough noise for offsets to go past 0.1 on both
  // sides.
  engine::GameObject& line = OffsetLine(500, 0.31f);
  line.AddComponent<LineNormalNoise>().amplitude = 0.8f;
  Run<LineNormalNoise::Sys>();
  const Floats& o = Offsets(line);
  const auto [lo, hi] = std::minmax_element(o.begin(), o.end());
  EXPECT_GE(*lo, -0.8f);
  EXPECT_LE(*hi, 0.8f);
  EXPECT_LT(*lo, -0.1f) << "both sides are reached";
  EXPECT_GT(*hi, 0.1f);
}

// The noise coordinate is L / scale + startOffset / scale + offset: a start offset of 5 × scale
// and an offset of 5 shift the noise by the same amount as five units of scaled length.
TEST_F(LineNormalModifiers, NoisePhaseComesFromTheStartOffsetAndTheOffset) {
  constexpr float kScale = 2;
  engine::GameObject& reference = OffsetLine(20, kScale);  // point i at i noise units
  engine::GameObject& byStart = OffsetLine(10, kScale);
  engine::GameObject& byOffset = OffsetLine(10, kScale);
  for (engine::GameObject* line : {&reference, &byStart, &byOffset}) line->AddComponent<LineNormalNoise>().scale = kScale;
  byStart.AddComponent<LineStartOffset>().offset = 5 * kScale;
  byOffset.GetComponent<LineNormalNoise>()->offset = 5;
  Run<LineNormalNoise::Sys>();
  // Elements 5 to 14 of the reference, ten values for the ten points of each shifted line.
  const Floats shifted(Offsets(reference).begin() + 5, Offsets(reference).begin() + 15);
  EXPECT_TRUE(Near(Offsets(byStart), shifted));
  EXPECT_TRUE(Near(Offsets(byOffset), shifted));
}

TEST_F(LineNormalModifiers, NoiseReadsOnlyPointsBothListsHold) {
  engine::GameObject& line = OffsetLine(3);
  // One length against three offsets: only point 0 has both, so points 1 and 2 must keep their 0.
  line.GetComponent<LineLength>()->lengthsAlongLine.resize(1);
  line.AddComponent<LineNormalNoise>().offset = 0.37f;  // off the integer lattice, where the noise is 0.5
  Run<LineNormalNoise::Sys>();
  EXPECT_NE(Offsets(line)[0], 0.0f);
  EXPECT_EQ(Offsets(line)[1], 0.0f);
  EXPECT_EQ(Offsets(line)[2], 0.0f);
}

TEST_F(LineNormalModifiers, ResultsDoNotDependOnTheNumberOfThreads) {
  std::vector<engine::GameObject*> lines;
  for (int k = 0; k < 3; ++k) {
    engine::GameObject& line = OffsetLine(900 + 55 * static_cast<std::size_t>(k), 0.17f);
    line.AddComponent<LineStartOffset>().offset = 3.25f * static_cast<float>(k);
    auto& noise = line.AddComponent<LineNormalNoise>();
    noise.scale = 1.7f;
    noise.offset = 0.3f;
    lines.push_back(&line);
  }
  auto runAll = [&](int threads) {
    // The limit lives until the lambda returns, so it spans the whole run.
    engine::WorkerLimit limit(threads);
    // Every run starts from the same 0.25, so the order in which the two runs are evaluated
    // doesn't matter.
    for (engine::GameObject* line : lines) std::fill(Offsets(*line).begin(), Offsets(*line).end(), 0.25f);
    Run<LineNormalNoise::Sys>();
    std::vector<Floats> out;
    for (engine::GameObject* line : lines) out.push_back(Offsets(*line));
    return out;
  };
  // Compared exactly, with no tolerance: the split of the work may not change even the last bit.
  EXPECT_EQ(runAll(1), runAll(8));
}

}  // namespace
}  // namespace kestrune
