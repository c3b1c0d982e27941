/*
 * Runs whole frames over line objects and checks what the curve components leave in the line
 * lists. A curve's points are turned into world segments, sampled at equal spacing and written to
 * positions, from which lengths, tangents and widths of the same count follow. Most expected
 * numbers come from curves with straight sides, where lengths can be worked out by hand. The
 * hasChanged flag ties the tests together: editing points alone does not trigger a new
 * subdivision.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/platform/log.h"
#include "engine/ui/layout/rect_transform.h"
#include "lines/curves/bezier_curve_3d.h"
#include "lines/curves/bezier_curve_auto_z.h"
#include "lines/curves/bezier_curve_length.h"
#include "lines/curves/subdivide_bezier_curve.h"
#include "tests/lines/lines_fixture.h"

namespace kestrune {
namespace {

using Vecs = std::vector<glm::vec3>;

// Curve points joined by straight segments: each handle a third of the way to its neighbour.
std::vector<BezierCurve3DPoint> StraightPoints(const Vecs& corners, bool closed = false) {
  // With handles at the thirds a cubic moves at constant speed along its chord, so equal steps in
  // t are equal steps in distance. From (0, 0, 0) to (10, 0, 0) the handles lie at x = 10/3 and
  // 20/3.
  std::vector<BezierCurve3DPoint> points(corners.size());
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    points[i].position = points[i].inHandle = points[i].outHandle = corners[i];
    // Open ends have no neighbour on one side and keep that handle on the point. A single point
    // stays without neighbours even when closed, where the wrap would otherwise lead back to
    // itself.
    const bool hasNext = i + 1 < n || (closed && n > 1);
    const bool hasPrevious = i > 0 || (closed && n > 1);
    if (hasNext) points[i].outHandle = corners[i] + (corners[(i + 1) % n] - corners[i]) / 3.0f;
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero: for i = 0
    // and n = 3 it gives 2, the last corner.
    if (hasPrevious) points[i].inHandle = corners[i] + (corners[(i + n - 1) % n] - corners[i]) / 3.0f;
  }
  return points;
}

// Builds lines from corner lists. CurveLine adds only the curve and its subdivider, so the lists
// that the helpers dereference have to come from MakeLine.
class BezierLines : public testing::LinesFixture {
 protected:
  engine::GameObject& CurveLine(const std::string& name, const Vecs& corners, bool closed = false) {
    engine::GameObject& line = MakeLine(name);
    auto& curve = line.AddComponent<BezierCurve3D>();
    curve.points = StraightPoints(corners, closed);
    curve.closed = closed;
    line.AddComponent<SubdivideBezierCurve>();
    return line;
  }
  static const Vecs& Points(engine::GameObject& line) { return line.GetComponent<LinePositions>()->positions; }
  static void ExpectFinite(engine::GameObject& line) {
    // One NaN or infinite component makes the sum non-finite too, so a single check covers all
    // three.
    for (const glm::vec3& p : Points(line)) EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
    for (const glm::vec3& t : line.GetComponent<LineTangents>()->tangents) EXPECT_TRUE(std::isfinite(t.x + t.y + t.z));
    for (float l : line.GetComponent<LineLength>()->lengthsAlongLine) EXPECT_TRUE(std::isfinite(l));
  }
};

// The default density gives four intervals per unit, and a line has one point more than it has
// intervals: 10 units make 40 intervals and 41 points. 10.1 units would be 40.4 intervals; 40 are
// used and stretched to 10.1 / 40 = 0.2525 each, so the last point still lands on the end.
TEST_F(BezierLines, StraightCurvesResampleIntoEqualSpacing) {
  struct Case {
    const char* name;
    Vecs corners;
    std::size_t count;
    float spacing;
  } cases[] = {
      {"10 units", {{0, 0, 0}, {10, 0, 0}}, 41, 0.25f},
      {"10.1 units", {{0, 0, 0}, {10.1f, 0, 0}}, 41, 10.1f / 40},
      {"two segments: the shared point twice changes nothing", {{0, 0, 0}, {4, 0, 0}, {10, 0, 0}}, 41, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& line = CurveLine(c.name, c.corners);
    RunFrames(1);
    const Vecs& points = Points(line);
    ASSERT_EQ(points.size(), c.count);
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(points[i].x, c.spacing * i, 2e-4f) << i;
      EXPECT_EQ(points[i].y, 0) << i;
    }
    for (const glm::vec3& t : line.GetComponent<LineTangents>()->tangents) EXPECT_NEAR(t.x, 1, 1e-5f);
    const auto& length = *line.GetComponent<LineLength>();
    EXPECT_NEAR(length.length, c.corners.back().x, 1e-3f);
    EXPECT_EQ(length.lengthsAlongLine.size(), c.count);
    EXPECT_EQ(line.GetComponent<LineWidth>()->widths.size(), c.count);
    EXPECT_FALSE(line.GetComponent<BezierCurve3D>()->hasChanged);  // cleared at the end of the block
    line.SetActive(false);
  }
}

// Samples are stored between frames. An edit needs hasChanged to reach them, while moving the
// object is noticed without it. The counts tell which curve was sampled: 2 units give 9 points, 4
// units give 17.
TEST_F(BezierLines, ResubdividesWhenTheCurveChangesOrTheObjectMoves) {
  engine::GameObject& line = CurveLine("Line", {{0, 0, 0}, {2, 0, 0}});
  auto& curve = *line.GetComponent<BezierCurve3D>();
  RunFrames(1);
  ASSERT_EQ(Points(line).size(), 9u);

  curve.points = StraightPoints({{0, 0, 0}, {4, 0, 0}});
  RunFrames(1);
  EXPECT_EQ(Points(line).size(), 9u);  // edited without the flag: the stored samples stay
  curve.hasChanged = true;
  RunFrames(1);
  EXPECT_EQ(Points(line).size(), 17u);

  line.transform().SetPosition({0, 3, 0});
  RunFrames(1);
  EXPECT_EQ(Points(line).front(), glm::vec3(0, 3, 0));
  EXPECT_EQ(Points(line).back(), glm::vec3(4, 3, 0));
  EXPECT_NEAR(line.GetComponent<LineLength>()->length, 4, 1e-5f);

  // Every frame the stored samples overwrite the lists, so offsets never pile up.
  line.GetComponent<LineNormalOffsets>()->normalOffsets.assign(17, 1.0f);
  RunFrames(1);
  line.GetComponent<LineNormalOffsets>()->normalOffsets.assign(17, 1.0f);
  RunFrames(1);
  EXPECT_NEAR(Points(line)[5].y, 2, 1e-5f);  // moved by one offset (normal (0, -1)), not two
}

TEST_F(BezierLines, OnARectangleThePointsAreNormalisedToIt) {
  engine::GameObject& line = Make("Panel");
  line.transform().SetPosition({1, 1, 0});
  auto& rect = line.AddComponent<engine::RectTransform>();
  // Centred on (1, 1), the rectangle spans x from -4 to 6 and y from -1 to 3, so the normalised
  // (0, 0.5) lands on (-4, 1) and (1, 0.5) on (6, 1).
  rect.sizeDelta = {10, 4};  // outside any canvas: a rectangle of 10 x 4 about the pivot
  line.AddComponent<LinePositions>();
  auto& curve = line.AddComponent<BezierCurve3D>();
  curve.points = StraightPoints({{0, 0.5f, 7}, {1, 0.5f, 7}});
  line.AddComponent<SubdivideBezierCurve>();
  RunFrames(1);
  // 41 points mean the spacing is measured after the mapping, over 10 units; the normalised curve
  // is only 1 unit long.
  ASSERT_EQ(Points(line).size(), 41u);
  EXPECT_EQ(Points(line).front(), glm::vec3(-4, 1, 0));  // z becomes 0
  EXPECT_EQ(Points(line).back(), glm::vec3(6, 1, 0));
}

TEST_F(BezierLines, ClosedCurvesGetTheirClosingSegment) {
  // Sides of 3, 5 and 4 units: the closing side brings the length to 12, which makes 48 intervals
  // and 49 points. Without it there would be 8 units and 33 points.
  engine::GameObject& line = CurveLine("Triangle", {{0, 0, 0}, {3, 0, 0}, {0, 4, 0}}, true);
  std::vector<BezierSegment3D> segments;
  BezierCurve3DUtils::GenerateWorldSegments(*line.GetComponent<BezierCurve3D>(), segments);
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_EQ(segments[2].p0, glm::vec3(0, 4, 0));
  EXPECT_EQ(segments[2].p3, glm::vec3(0, 0, 0));
  line.AddComponent<BezierCurveLength>();
  RunFrames(1);
  EXPECT_NEAR(line.GetComponent<BezierCurveLength>()->length, 12, 1e-4f);
  EXPECT_NEAR(line.GetComponent<LineLength>()->length, 12, 1e-3f);
  EXPECT_EQ(Points(line).size(), 49u);
}

// Fewer than two points form no segment and give an empty line. A segment too short for one
// interval, such as 0.2 units * 4 = 0.8, keeps only its start, and a single point has length 0.
TEST_F(BezierLines, ShortAndEmptyCurvesGiveSafeLines) {
  struct Case {
    const char* name;
    Vecs corners;
    std::size_t count;
  } cases[] = {
      {"no points", {}, 0},
      {"one point", {{1, 2, 0}}, 0},
      {"no length", {{1, 2, 0}, {1, 2, 0}}, 1},
      {"shorter than one spacing", {{1, 2, 0}, {1.2f, 2, 0}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& line = CurveLine(c.name, c.corners);
    RunFrames(1);
    ASSERT_EQ(Points(line).size(), c.count);
    if (c.count == 1) {
      EXPECT_EQ(Points(line)[0], glm::vec3(1, 2, 0));
    }
    EXPECT_EQ(line.GetComponent<LineLength>()->length, 0);
    ExpectFinite(line);
    line.SetActive(false);
  }
}

// The two size limits guard different things. Long would need 2e6 * 4 = 8e6 points, over the cap
// of 100000. Huge spans 4e38, more than a float can hold, so its handles already overflow in
// StraightPoints.
TEST_F(BezierLines, ARebuildThatCannotBeMadeEmptiesTheLineAndSaysWhy) {
  struct Case {
    const char* name;
    Vecs corners;
    int perUnit;
    const char* message;
  } cases[] = {
      {"Zero", {{0, 0, 0}, {10, 0, 0}}, 0, "subdivCountPerUnit must be at least 1, not 0"},
      {"Negative", {{0, 0, 0}, {10, 0, 0}}, -4, "subdivCountPerUnit must be at least 1, not -4"},
      {"Long", {{-1e6f, 0, 0}, {1e6f, 0, 0}}, 4, "more than 100000 points"},
      {"Huge", {{-1e38f, 0, 0}, {3e38f, 0, 0}}, 4, "beyond float range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to exist before the frame runs, since the error is logged during it. Each case gets its
    // own capture, which keeps the count at the end to one line's errors.
    engine::LogCapture log;
    engine::GameObject& line = CurveLine(c.name, c.corners);
    line.GetComponent<SubdivideBezierCurve>()->subdivCountPerUnit = c.perUnit;
    RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message)) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.name));
    EXPECT_TRUE(Points(line).empty());
    RunFrames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);  // once per change, not every frame
    line.SetActive(false);
  }
}

TEST_F(BezierLines, AutoDepthSpreadsZOverThePointsAndTheirHandles) {
  engine::GameObject& line = CurveLine("Line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  auto& depth = line.AddComponent<BezierCurveAutoZ>();
  depth.startZ = -1;
  depth.endZ = 3;
  auto& curve = *line.GetComponent<BezierCurve3D>();
  RunFrames(1);
  // Depth goes by point index, not by distance: from -1 to 3 over three points is a step of 2. The
  // handles take their point's z.
  const float expected[] = {-1, 1, 3};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(curve.points[i].position.z, expected[i]);
    EXPECT_EQ(curve.points[i].inHandle.z, expected[i]);
    EXPECT_EQ(curve.points[i].outHandle.z, expected[i]);
  }
  EXPECT_EQ(Points(line).front().z, -1);  // before the subdivision in the same frame
  EXPECT_EQ(Points(line).back().z, 3);
  // With one point there is no step to divide the range by; the point takes startZ.
  curve.points.resize(1);
  RunFrames(1);
  EXPECT_EQ(curve.points[0].position.z, -1);
}

TEST_F(BezierLines, CurveLengthIsRemeasuredOnlyWhenAskedOrChanged) {
  engine::GameObject& line = CurveLine("Line", {{0, 0, 0}, {6, 8, 0}});
  // The two lengths differ by design: the 6-8-10 curve measures 10 in its own space, while the
  // line's positions are in world space and measure 20.
  line.transform().SetLocalScale({2, 2, 2});  // the curve length ignores the transform
  auto& length = line.AddComponent<BezierCurveLength>();
  auto& curve = *line.GetComponent<BezierCurve3D>();
  RunFrames(1);
  EXPECT_NEAR(length.length, 10, 1e-4f);
  EXPECT_NEAR(line.GetComponent<LineLength>()->length, 20, 1e-3f);
  // Edited without hasChanged, so the measured 10 stays until the request flag is set. The request
  // is used up by the frame that measures the new 3-4-5 curve.
  curve.points = StraightPoints({{0, 0, 0}, {3, 4, 0}});
  RunFrames(1);
  EXPECT_NEAR(length.length, 10, 1e-4f);
  length.requiredLengthRecalculate = true;
  RunFrames(1);
  EXPECT_NEAR(length.length, 5, 1e-4f);
  EXPECT_FALSE(length.requiredLengthRecalculate);
}

}  // namespace
}  // namespace kestrune
