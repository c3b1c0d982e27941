/*
 * Checks where an object on a line ends up in the world, including past the line's ends and on
 * lines too short to have a segment. The lookup takes a line, the selections for its two ends and
 * a position, and returns a point and a tangent. The later tests go through the systems instead:
 * one writes the transform, which is then copied to the 2D position and followed by the angle, and
 * a last one checks the per-line list of riders.
 */
#include "lines/objects/object_on_line_place.h"

#include <gtest/gtest.h>

#include <cmath>

#include "lines/objects/line_graph_group_transfer.h"
#include "tests/lines/objects/objects_on_lines_fixture.h"

namespace kestrune::testing {
namespace {

using ObjectOnLinePlace = ObjectsOnLinesFixture;

// A split A -> {B up-right, C down-right} fed by an input I; each row a place and selection.
TEST_F(ObjectOnLinePlace, LookupBlendsTheFirstTwoBranchesPastAnEnd) {
  engine::GameObject& a = Line("A", 10);
  engine::GameObject& b = Line("B", 10, {10, 0}, {0, 1});
  engine::GameObject& c = Line("C", 10, {10, 0}, {0, -1});
  engine::GameObject& in = Line("I", 8, {-8, 0});
  Link(a, b);
  Link(a, c);
  Link(in, a);
  Run<GraphNode::Sys>();
  struct Row {
    const char* name;
    float pos, selected;
    glm::vec3 point;
  };
  // Past the end, the remainder is walked along the branches and blended: at 11 the two points are
  // (10, 1) and (10, -1), and a selection of 0.5 gives (10, 0). Before the start, -2 becomes 8 - 2
  // = 6 along I, which is x = -8 + 6 = -2.
  const Row rows[] = {
      {"on the line", 4, 0, {4, 0, 0}},
      {"1 past the end on the first branch", 11, 0, {10, 1, 0}},
      {"1 past the end on the second branch", 11, 1, {10, -1, 0}},
      {"1 past the end halfway", 11, 0.5f, {10, 0, 0}},
      {"an option beyond the second branch stays on it", 11, 1.5f, {10, -1, 0}},
      {"2 before the start, on the input", -2, 0, {-2, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    glm::vec3 point, tangent;
    // The row's selection is passed for both ends, so a row need not say which end it tests.
    ObjectOnLineUtils::GetPositionAndTangent(a, row.selected, row.selected, row.pos, point, tangent);
    EXPECT_NEAR(point.x, row.point.x, 1e-4f);
    EXPECT_NEAR(point.y, row.point.y, 1e-4f);
  }
  // Past a dead end the end segment continues straight on.
  glm::vec3 point, tangent;
  // B has no output, so 3 units beyond its length of 10 go on along its own direction.
  ObjectOnLineUtils::GetPositionAndTangent(b, 0, 0, 13, point, tangent);
  EXPECT_NEAR(point.x, 10, 1e-4f);
  EXPECT_NEAR(point.y, 13, 1e-4f);
  EXPECT_NEAR(tangent.y, 1, 1e-4f);
}

TEST_F(ObjectOnLinePlace, LinesOfNoOrOnePointGiveAFinitePlace) {
  for (int points = 0; points < 2; ++points) {
    SCOPED_TRACE(points);
    engine::GameObject& line = Make("Short");
    // The node has no links, so positions outside the line find no neighbour to continue on.
    line.AddComponent<GraphNode>();
    line.AddComponent<ChannelOpenState>();
    auto& lengths = line.AddComponent<LineLength>();
    auto& positions = line.AddComponent<LinePositions>();
    auto& tangents = line.AddComponent<LineTangents>();
    if (points == 1) {
      lengths.lengthsAlongLine = {0};
      positions.positions = {{2, 3, 0}};
      tangents.tangents = {{1, 0, 0}};
    }
    for (float pos : {-3.0f, 0.0f, 5.0f}) {
      glm::vec3 point, tangent;
      ObjectOnLineUtils::GetPositionAndTangent(line, 0, 0, pos, point, tangent);
      // A NaN or an infinity in one term makes the whole sum non-finite, so one check covers them
      // together.
      EXPECT_TRUE(std::isfinite(point.x + point.y + point.z + tangent.x + tangent.y)) << pos;
      // The only tangent is horizontal, so y stays at the point's 3 wherever the position lies.
      if (points == 1) EXPECT_FLOAT_EQ(point.y, 3);
    }
  }
}

TEST_F(ObjectOnLinePlace, TransformAndAngleFollowTheLine) {
  engine::GameObject& up = Line("Up", 10, {2, 0}, {0, 1});
  Run<GraphNode::Sys>();
  engine::GameObject& rider = Rider("Kid", up, 3);
  rider.AddComponent<Position2D>();
  auto& angle = rider.AddComponent<AngleFromLine>();
  angle.objectOnLine = &rider;
  // The order matters: the 2D position is copied from the transform, which has to be written
  // first.
  Run<ObjectOnLine::TransformSys>();
  Run<ObjectOnLine::TransformApplyToPos2DSys>();
  Run<AngleFromLine::Sys>();
  EXPECT_NEAR(rider.transform().position().x, 2, 1e-4f);
  EXPECT_NEAR(rider.transform().position().y, 3, 1e-4f);
  EXPECT_NEAR(rider.GetComponent<Position2D>()->position.y, 3, 1e-4f);
  EXPECT_NEAR(rider.transform().rotationZ(), 0, 1e-3f);  // tangent at 90 degrees, minus 90
}

TEST_F(ObjectOnLinePlace, GroupListsTheObjectsOfItsLineEachFrame) {
  engine::GameObject& line = Line("L", 10);
  auto& group = line.AddComponent<ObjectOnLineGroup>();
  engine::GameObject& first = Rider("First", line, 1);
  Rider("Second", line, 2);
  // The second round shows that the lists are cleared: without that, two riders would be listed as
  // four.
  for (int frame = 0; frame < 2; ++frame) {
    Run<ObjectOnLineGroup::ClearSys>();
    Run<ObjectOnLine::AddToGroupSys>();
    ASSERT_EQ(group.mainObjects.size(), 2u);
  }
  // A rider without a line is skipped by the listing pass and must not fail it.
  first.GetComponent<ObjectOnLine>()->lineObject = nullptr;
  Run<ObjectOnLineGroup::ClearSys>();
  Run<ObjectOnLine::AddToGroupSys>();
  EXPECT_EQ(group.mainObjects.size(), 1u);
}

}  // namespace
}  // namespace kestrune::testing
