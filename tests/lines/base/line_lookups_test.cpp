#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "lines/base/line_length_utils.h"
#include "lines/base/line_lerp_utils.h"
#include "lines/base/line_lists.h"
#include "lines/base/line_positions_utils.h"
#include "lines/base/line_tangent_utils.h"
#include "lines/base/line_width_utils.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using Vecs = std::vector<glm::vec3>;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

void ExpectInfo(const LineSegmentInfo& actual, int id1, int id2, float lerp) {
  EXPECT_EQ(actual.id1, id1);
  EXPECT_EQ(actual.id2, id2);
  EXPECT_NEAR(actual.lerp, lerp, 1e-5f) << actual.ToString();
}

TEST(LineLengthUtils, SegmentInfoAtLengthAlongTheLine) {
  const std::vector<float> lengths{0, 1, 3, 3, 6};
  struct Case {
    float at;
    int id1, id2;
    float lerp;
  } cases[] = {
      {0, 0, 1, 0},        // the start
      {0.5f, 0, 1, 0.5f},  // inside the first segment
      {1, 1, 2, 0},        // on a point's length: the segment that starts there
      {2, 1, 2, 0.5f},
      {3, 3, 4, 0},        // two points share the length: the higher index wins
      {4.5f, 3, 4, 0.5f},
      {6, 3, 4, 1},        // the last length
      {-2, 0, 1, -2},      // before the start the lerp is negative
      {9, 3, 4, 2},        // past the end it exceeds 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    ExpectInfo(LineLengthUtils::GetSegmentInfoAtLength(lengths, c.at), c.id1, c.id2, c.lerp);
  }
}

TEST(LineLengthUtils, SegmentInfoOfShortAndDegenerateLines) {
  ExpectInfo(LineLengthUtils::GetSegmentInfoAtLength({}, 2), -1, -1, 0);
  EXPECT_FALSE(LineLengthUtils::GetSegmentInfoAtLength({}, 2).isValid());
  const std::vector<float> one{0};
  for (float at : {-1.0f, 0.0f, 5.0f}) ExpectInfo(LineLengthUtils::GetSegmentInfoAtLength(one, at), 0, 0, 0);
  // A line of no length has no lerp to divide out: 0, never NaN or infinity.
  const std::vector<float> flat{0, 0, 0};
  for (float at : {-1.0f, 0.0f, 1.0f}) {
    const LineSegmentInfo info = LineLengthUtils::GetSegmentInfoAtLength(flat, at);
    EXPECT_TRUE(info.isValid()) << info.ToString();
    EXPECT_EQ(info.lerp, 0) << info.ToString();
  }
  const std::vector<float> line{0, 2};
  EXPECT_FALSE(LineLengthUtils::GetSegmentInfoAtLength(line, kNaN).isValid());
}

TEST(LineLengthUtils, CellRangeAroundASegment) {
  struct Case {
    float length;
    int cells, id1, id2;
    float maxDist;
    LineLengthUtils::CellRange expected;
  } cases[] = {
      {10, 10, 4, 5, 2, {2, 5}},     // r = 2
      {10, 10, 1, 8, 3, {0, 9}},     // clamped at both ends
      {10, 10, 4, 5, 2.5f, {2, 5}},  // 2.5 rounds to the even 2
      {10, 10, 4, 5, 3.5f, {0, 9}},  // 3.5 rounds to 4
      {10, 10, 4, 4, 0, {4, 0}},
      {10, 0, 0, 0, 1, {0, -1}},     // no cells: no index
      {0, 5, 2, 2, 1, {0, 4}},       // no length: every cell is near
      {10, 10, 4, 5, std::numeric_limits<float>::infinity(), {0, 9}},
      {10, 10, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 1e30f, {0, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.length << " " << c.cells << " " << c.id1 << " " << c.maxDist);
    EXPECT_EQ(LineLengthUtils::GetCellRange(c.length, c.cells, c.id1, c.id2, c.maxDist), c.expected);
  }
}

TEST(LineLerpUtils, ClampedAndUnclampedLerps) {
  const std::vector<float> widths{1, 3};
  const Vecs points{{0, 0, 0}, {2, 4, 0}};
  struct Case {
    float lerp;
    float width;
    glm::vec3 clamped, unclamped;
  } cases[] = {
      {0.25f, 1.5f, {0.5f, 1, 0}, {0.5f, 1, 0}},
      {-1, 1, {0, 0, 0}, {-2, -4, 0}},
      {2, 3, {2, 4, 0}, {4, 8, 0}},
      {kNaN, 1, {0, 0, 0}, {0, 0, 0}},  // a NaN lookup reads the first point, never NaN
  };
  LineWidth line;
  line.widths = widths;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lerp);
    const LineSegmentInfo info{0, 1, c.lerp};
    EXPECT_FLOAT_EQ(LineLerpUtils::Lerp(widths, info), c.width);
    EXPECT_FLOAT_EQ(LineWidthUtils::GetWidth(line, info), c.width);
    EXPECT_EQ(LineLerpUtils::Lerp(points, info), c.clamped);
    EXPECT_EQ(LineLerpUtils::LerpUnclamped(points, info), c.unclamped);
  }
}

TEST(LineLerpUtils, EmptyLinesReadZeroAndStrayIdsThrow) {
  const std::vector<float> widths{1, 3};
  EXPECT_EQ(LineLerpUtils::Lerp(std::vector<float>{}, {-1, -1, 0}), 0);
  EXPECT_EQ(LineLerpUtils::Slerp(Vecs{}, {-1, -1, 0}), glm::vec3(0));
  EXPECT_THROW(LineLerpUtils::Lerp(widths, {1, 2, 0}), std::out_of_range);
  EXPECT_THROW(LineLerpUtils::LerpUnclamped(Vecs{{0, 0, 0}}, {-1, 0, 0}), std::out_of_range);
}

TEST(LineLerpUtils, SlerpTurnsTheDirectionAndBlendsTheLength) {
  struct Case {
    glm::vec3 a, b;
    float t;
    glm::vec3 expected;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 0.5f, {std::sqrt(0.5f), std::sqrt(0.5f), 0}},
      {{2, 0, 0}, {0, 4, 0}, 0.5f, {3 * std::sqrt(0.5f), 3 * std::sqrt(0.5f), 0}},  // length 2 to 4
      {{1, 0, 0}, {0, 1, 0}, 3, {0, 1, 0}},                                        // t clamped
      {{1, 0, 0}, {1, 0, 0}, 0.5f, {1, 0, 0}},
      {{1, 0, 0}, {-1, 0, 0}, 0.5f, {0, 1, 0}},  // opposite: turned within the x-y plane
      {{0, 0, 0}, {0, 2, 0}, 0.5f, {0, 1, 0}},   // no direction at one end: a plain blend
  };
  for (const Case& c : cases) {
    const glm::vec3 r = LineLerpUtils::Slerp(c.a, c.b, c.t);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(r[i], c.expected[i], 1e-5f) << i;
  }
  const Vecs tangents{{1, 0, 0}, {0, 1, 0}};
  const glm::vec3 r = LineLerpUtils::Slerp(tangents, {0, 1, 0.5f});
  EXPECT_NEAR(glm::length(r), 1, 1e-5f);
}

class LineTangentLookup : public testing::EngineFixture {};

TEST_F(LineTangentLookup, SlerpsTheTangentsOfTheSegmentAtADistance) {
  engine::GameObject& line = Make("Line");
  line.AddComponent<LineLength>().lengthsAlongLine = {0, 1, 2};
  line.AddComponent<LineTangents>().tangents = {{1, 0, 0}, {0, 1, 0}, {0, 1, 0}};
  const glm::vec3 t = LineTangentUtils::GetTangent(line, 0.5f);
  EXPECT_NEAR(t.x, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(t.y, std::sqrt(0.5f), 1e-5f);
  EXPECT_EQ(LineTangentUtils::GetTangent(line, 7), glm::vec3(0, 1, 0));

  engine::GameObject& bare = Make("Bare");
  bare.AddComponent<LineLength>();
  try {
    LineTangentUtils::GetTangent(bare, 0);
    ADD_FAILURE() << "a line without tangents was read";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Bare needs a LineTangents"), std::string::npos) << e.what();
  }
}

TEST(LinePositionsUtils, ClosestPointOfThePolyline) {
  const Vecs path{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  struct Case {
    glm::vec3 test;
    int id1, id2;
    float lerp;
  } cases[] = {
      {{3, 2, 0}, 0, 1, 0.3f},
      {{-5, 1, 0}, 0, 1, 0},      // before the start: clamped
      {{12, 4, 0}, 1, 2, 0.4f},
      {{20, 20, 0}, 1, 2, 1},
      {{10, 0, 0}, 0, 1, 1},      // the shared point: the first segment wins the tie
      {{5, 4, 0}, 0, 1, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.test.x << "," << c.test.y);
    ExpectInfo(LinePositionsUtils::GetClosestPointLerpData(path, c.test), c.id1, c.id2, c.lerp);
  }
}

TEST(LinePositionsUtils, DepthCountsInTheDistanceAndFlatSegmentsNeverWin) {
  // Both segments project the test point to the same x-y spot; z decides.
  const Vecs layered{{0, 0, 5}, {10, 0, 5}, {10, 0, 0}, {0, 0, 0}};
  ExpectInfo(LinePositionsUtils::GetClosestPointLerpData(layered, {4, 1, 0.5f}), 2, 3, 0.6f);
  // A vertical segment (no x-y length) right at the test point loses to a far segment.
  const Vecs vertical{{0, 0, 0}, {0, 0, 3}, {20, 0, 3}};
  ExpectInfo(LinePositionsUtils::GetClosestPointLerpData(vertical, {0, 0, 1}), 1, 2, 0);
  ExpectInfo(LinePositionsUtils::GetClosestPointLerpData({}, {0, 0, 0}), -1, -1, 0);
  ExpectInfo(LinePositionsUtils::GetClosestPointLerpData(Vecs{{1, 1, 1}}, {0, 0, 0}), 0, 0, 0);
}

}  // namespace
}  // namespace kestrune
