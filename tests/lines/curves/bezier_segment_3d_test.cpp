/*
 * Checks the maths of one cubic segment without any scene: points, derivatives, approximate length
 * and the cutting into parameters between 0 and 1. Three fixed shapes serve the tests. The arch
 * has easy hand values, the straight one has a known length, and the bump is symmetric with a
 * known angle at its middle. Subdivide is the path under most strain, since broken input must
 * still end and give a usable list.
 */
#include "lines/curves/bezier_segment_3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kestrune {
namespace {

void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

const BezierSegment3D kArch{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
const BezierSegment3D kStraight{{0, 0, 0}, {10.0f / 3, 0, 0}, {20.0f / 3, 0, 0}, {10, 0, 0}};
// Both handles on one point above the middle: a symmetric bump.
const BezierSegment3D kBump{{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 0, 0}};

TEST(BezierUtils, PointsAndDerivativesByHand) {
  ExpectVec(BezierSegment3DUtils::GetPoint(kArch, 0), {0, 0, 0});
  // The weights at 0.5 are 1/8, 3/8, 3/8 and 1/8, so x = 3/8 + 1/8 = 0.5 and y = 3/8 + 3/8 = 0.75.
  ExpectVec(BezierSegment3DUtils::GetPoint(kArch, 0.5f), {0.5f, 0.75f, 0});
  ExpectVec(BezierSegment3DUtils::GetPoint(kArch, 1), {1, 0, 0});
  const auto derivative = [](float t) {
    return BezierUtils::GetCubicDerivative(t, kArch.p0, kArch.p1, kArch.p2, kArch.p3);
  };
  ExpectVec(derivative(0.5f), {1.5f, 0, 0});
  // Three times the weighted control steps (0, 1), (1, 0) and (0, -1), with weights 0.5625, 0.375
  // and 0.0625: x = 3 * 0.375 = 1.125 and y = 3 * 0.5 = 1.5.
  ExpectVec(derivative(0.25f), {1.125f, 1.5f, 0});
  ExpectVec(derivative(0), {0, 3, 0});
  ExpectVec(derivative(-1), {0, 3, 0});  // beyond the ends: the end directions
  ExpectVec(derivative(2), {0, -3, 0});
  ExpectVec(BezierSegment3DUtils::GetTangent(kArch, 0.5f), {1, 0, 0});
  // A segment that does not move has no direction: zero, not NaN.
  const BezierSegment3D still{};
  ExpectVec(BezierSegment3DUtils::GetTangent(still, 0.3f), {0, 0, 0});
}

TEST(BezierSegment3DUtils, ApproximateLength) {
  EXPECT_NEAR(BezierSegment3DUtils::ApproximateLength(kStraight, 30), 10, 1e-4f);
  EXPECT_NEAR(BezierSegment3DUtils::ApproximateLength(kStraight, 1), 10, 1e-4f);
  EXPECT_NEAR(BezierSegment3DUtils::ApproximateLength(kArch, 1), 1, 1e-6f);  // the chord
  // Two chords that meet at the middle point (0.5, 0.75), about 0.901 each. More steps follow the
  // curve more closely; zero or negative steps give 0 and do not divide.
  EXPECT_NEAR(BezierSegment3DUtils::ApproximateLength(kArch, 2), 2 * std::sqrt(0.25f + 0.5625f), 1e-5f);
  EXPECT_EQ(BezierSegment3DUtils::ApproximateLength(kArch, 0), 0);
  EXPECT_EQ(BezierSegment3DUtils::ApproximateLength(kArch, -3), 0);
}

std::vector<float> Subdivide(const BezierSegment3D& segment, float maxAngle = 1) {
  std::vector<float> out;
  BezierSegment3DUtils::Subdivide(segment, out, {maxAngle, 0.01f, 1});
  return out;
}

// A piece is cut at its middle when the angle there, seen towards both ends, is below 180 minus
// maxAngle. For the bump the middle is (1, 0.75) and the angle about 106 degrees: not below 90,
// but below 150.
TEST(BezierSegment3DUtils, SubdivisionAgainstHandValues) {
  struct Case {
    const char* name;
    BezierSegment3D segment;
    float maxAngle;
    std::vector<float> expected;
  } cases[] = {
      {"straight: the middle is on the chord", kStraight, 1, {0, 1}},
      {"ends closer than minDist: a loop is not cut", {{0, 0, 0}, {5, 5, 0}, {-5, 5, 0}, {0.005f, 0, 0}}, 1, {0, 1}},
      // Angle at the middle point about 106 degrees: above 90, so the chord is straight enough.
      {"bump at 90 degrees", kBump, 90, {0, 1}},
      // Below 150 degrees at the middle, but both halves bend by less than 30.
      {"bump at 30 degrees", kBump, 30, {0, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Subdivide(c.segment, c.maxAngle), c.expected);
  }
}

TEST(BezierSegment3DUtils, FineSubdivisionIsOrderedAndSymmetric) {
  const std::vector<float> t = Subdivide(kBump);
  ASSERT_GT(t.size(), 8u);
  EXPECT_EQ(t.front(), 0);
  EXPECT_EQ(t.back(), 1);
  EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
  EXPECT_EQ(std::adjacent_find(t.begin(), t.end()), t.end());
  // The bump mirrors about x = 1 and pieces are cut at their middle, so each parameter t has a
  // partner at 1 - t.
  for (std::size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i], 1 - t[t.size() - 1 - i], 1e-6f);
  // Appends: earlier parameters stay in front.
  std::vector<float> twice = t;
  BezierSegment3DUtils::Subdivide(kBump, twice, BezierSegmentSubdivideSettings::Default);
  // Nothing is merged at the seam: the earlier 1 is followed by a new 0. The sizes match only
  // while Default cuts this bump into as many pieces as the helper's settings do.
  EXPECT_EQ(twice.size(), 2 * t.size());
}

TEST(BezierSegment3DUtils, DegenerateSegmentsStopAtTheDepthLimit) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const BezierSegment3D broken{{0, 0, 0}, {kNaN, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  const BezierSegment3D huge{{-1e30f, 0, 0}, {0, 1e30f, 0}, {0, -1e30f, 0}, {1e30f, 0, 0}};
  // NaN fails every ordered comparison, and squares of 1e30 overflow a float, so the angle and
  // distance tests cannot be relied on to stop the cutting. The depth limit does: halving
  // kMaxDepth times gives at most 2^kMaxDepth pieces, with one parameter more than pieces.
  for (const BezierSegment3D& segment : {broken, huge}) {
    const std::vector<float> t = Subdivide(segment);
    EXPECT_LE(t.size(), (1u << BezierSegment3DUtils::kMaxDepth) + 1);
    EXPECT_EQ(t.back(), 1);
  }
}

}  // namespace
}  // namespace kestrune
