/*
 * Checks how a polyline becomes a list of running distances, and how such a list becomes evenly
 * spaced samples. The spacing tests start from hand-written distances, so they do not rely on the
 * distance test. Samples come back as segment ids with a lerp, and SampleDistances turns them into
 * plain distances that can be compared with expected numbers.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "lines/base/line_lerp_utils.h"
#include "lines/base/line_subdivision_utils.h"

namespace kestrune {
namespace {

TEST(LineSubdivisionUtils, DistancesAlongThePolylineIn3D) {
  // Five stale values show that the list is replaced and shrunk: three points leave 0, then 5 from
  // the 3-4-5 step, then 5 + 2 = 7.
  std::vector<float> distances{9, 9, 9, 9, 9};
  LineSubdivisionUtils::CreateDistancesList(std::vector<glm::vec3>{{0, 0, 0}, {3, 4, 0}, {3, 4, 2}}, distances);
  EXPECT_EQ(distances, (std::vector<float>{0, 5, 7}));
  LineSubdivisionUtils::CreateDistancesList({}, distances);
  EXPECT_TRUE(distances.empty());
}

// The samples as distances along the polyline, read back through their infos.
std::vector<float> SampleDistances(const std::vector<float>& distances, float spacing) {
  std::vector<LineSegmentInfo> infos;
  LineSubdivisionUtils::SpaceEqually(distances, infos, spacing);
  std::vector<float> out;
  for (const LineSegmentInfo& info : infos) {
    EXPECT_TRUE(info.isValid()) << info.ToString();
    // Lerp clamps, so a lerp outside 0 to 1 would read back as a segment end and could look right;
    // it has to be caught here.
    EXPECT_GE(info.lerp, 0);
    EXPECT_LE(info.lerp, 1);
    out.push_back(LineLerpUtils::Lerp(distances, info));
  }
  return out;
}

TEST(LineSubdivisionUtils, SpaceEquallyAddsTheEndOnlyWhenTheNextSampleWouldJustOvershoot) {
  struct Case {
    std::vector<float> distances;
    float spacing;
    std::vector<float> expected;
  } cases[] = {
      {{0, 10.96f}, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10.96f}},  // 11 overshoots by 0.04
      {{0, 10.5f}, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},           // 11 overshoots by 0.5
      {{0, 2}, 1, {0, 1, 2}},                                       // the end is a regular sample
      {{0, 0.5f, 0.5f, 3}, 1, {0, 1, 2, 3}},                        // a segment of no length
      {{0, 1, 2.5f}, 0.5f, {0, 0.5f, 1, 1.5f, 2, 2.5f}},            // several samples per segment
      {{0, 0}, 1, {0}},                                             // no length: the start alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.distances.back() << " by " << c.spacing);
    const std::vector<float> samples = SampleDistances(c.distances, c.spacing);
    // Stops the test on a different count, because the loop below indexes the expected values by
    // sample.
    ASSERT_EQ(samples.size(), c.expected.size());
    for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(samples[i], c.expected[i], 1e-5f) << i;
  }
}

TEST(LineSubdivisionUtils, SpaceEquallyAppendsNothingWithoutASpacingOrASegment) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    std::vector<float> distances;
    float spacing;
  } cases[] = {
      {{0, 10}, 0}, {{0, 10}, -1}, {{0, 10}, kInf}, {{0, 10}, std::numeric_limits<float>::quiet_NaN()},
      {{0}, 1},     {{}, 1},
  };
  for (const Case& c : cases) {
    std::vector<LineSegmentInfo> infos{{0, 1, 0.5f}};
    LineSubdivisionUtils::SpaceEqually(c.distances, infos, c.spacing);
    EXPECT_EQ(infos.size(), 1u) << c.spacing;  // appends: what was there stays
  }
}

TEST(LineSubdivisionUtils, SpaceEquallyRefusesASpacingThatWouldFillMemory) {
  // 1e6 / 1e-3 asks for about a billion samples. The list must still be empty after the throw, so
  // no partial run is left behind.
  std::vector<LineSegmentInfo> infos;
  EXPECT_THROW(LineSubdivisionUtils::SpaceEqually(std::vector<float>{0, 1e6f}, infos, 1e-3f), std::length_error);
  EXPECT_TRUE(infos.empty());
}

}  // namespace
}  // namespace kestrune
