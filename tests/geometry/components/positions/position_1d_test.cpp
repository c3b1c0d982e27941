/*
 * Checks the components that work with positions along a line: generating them over a range,
 * pushing a point forward, converting between line and plane, intersecting two lines and turning a
 * line's length into extents. The inputs and outputs are components, mostly on the same object,
 * and the tests write the inputs, run one system and read the outputs. Marker values such as -7,
 * 77 and (9, 9) are set beforehand where a test must show that something was left alone.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/shapes/line_intersection_to_float.h"
#include "geometry/components/positions/position_1d.h"
#include "geometry/components/positions/position_1d_generator.h"
#include "geometry/components/positions/position_1d_projections.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/positions/world_1d_extents.h"
#include "lines/base/line_lists.h"
#include "scenes/values/float_range_component.h"
#include "scenes/values/float_value.h"
#include "tests/geometry/components/geometry_fixture.h"

namespace kestrune {
namespace {

class Positions1D : public testing::GeometryFixture {};

// The range length divided by itemLength is cut down to a whole number of steps, which are then
// stretched to fill the range, so both ends are included. For 0..10 by 3, 3.33 becomes 3 steps of
// 10 / 3, giving four positions. 0..10 by 20 gives no steps and leaves only the start.
TEST_F(Positions1D, GeneratorCutsTheRangeIntoEqualSteps) {
  struct Case {
    FloatRange range;
    float itemLength;
    std::vector<float> expected;
  } cases[] = {
      {{0, 10}, 3, {0, 10.0f / 3, 20.0f / 3, 10}},
      {{0, 10}, 20, {0}},  // shorter than a step: the start alone
      {{0, 10}, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {{10, 0}, 5, {10, 5, 0}},  // reversed: from min down to max
      {{2, 2}, 1, {2}},
      // 1 / 0.1f is just under 10 in double but rounds to 10 in float: eleven steps of 0.1.
      {{0, 1}, 0.1f, {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1}},
  };
  engine::GameObject& object = Make("Generator");
  auto& range = object.AddComponent<FloatRangeComponent>();
  auto& generator = object.AddComponent<SubdivideRangePositionGenerator>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range.ToString() + " by " + std::to_string(c.itemLength));
    range.range = c.range;
    generator.itemLength = c.itemLength;
    std::vector<float> positions{-7};
    Position1DGeneratorUtils::Generate(object, positions);
    // One more than expected because of the marker placed in front, which also shifts the
    // comparison below by one.
    ASSERT_EQ(positions.size(), c.expected.size() + 1);
    EXPECT_EQ(positions[0], -7);  // appends: what was there stays
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(positions[i + 1], c.expected[i], 1e-5f) << i;
  }
}

TEST_F(Positions1D, GeneratorRefusesStepsWithoutACountAndAppendsNothing) {
  engine::GameObject& object = Make("Generator");
  std::vector<float> positions;
  Position1DGeneratorUtils::Generate(object, positions);  // no generator: nothing to do
  // An object without a generator is accepted silently, but a generator without a range beside it
  // is an error.
  auto& generator = object.AddComponent<SubdivideRangePositionGenerator>();
  EXPECT_THROW(Position1DGeneratorUtils::Generate(object, positions), std::runtime_error);  // no range
  // The range is long enough for the last case to pass the limit: 1000 / 1e-4 asks for about ten
  // million steps.
  object.AddComponent<FloatRangeComponent>().range = {0, 1000};
  struct Case {
    float itemLength;
    const char* message;
  } cases[] = {
      {0, "itemLength of SubdivideRangePositionGenerator on Generator must be above 0"},
      {-1, "itemLength"},
      {std::numeric_limits<float>::quiet_NaN(), "itemLength"},
      {std::numeric_limits<float>::infinity(), "itemLength"},
      {1e-4f, "more than 100000 positions"},
  };
  // NaN has a case of its own because it compares false with everything, so a plain test for
  // itemLength <= 0 would let it through.
  for (const Case& c : cases) {
    generator.itemLength = c.itemLength;
    try {
      Position1DGeneratorUtils::Generate(object, positions);
      // Records the failure and continues, so the check on the list after the try block still
      // runs.
      ADD_FAILURE() << c.itemLength << " was accepted";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // One list serves all the cases, so this also shows that a refused call leaves nothing behind
    // for the next.
    EXPECT_TRUE(positions.empty());
  }
}

// Progress is measured by projecting onto the direction (1, 0). The points (2, 5), (1, 0) and (3,
// -1) project to 2, 1 and 3, so the position ends on (3, -1), taking over its y as well. Points
// level with the start or behind it do not move it.
TEST_F(Positions1D, PushMovesOnlyForwardAlongTheDirectionAndEmptiesTheList) {
  struct Case {
    std::vector<glm::vec2> list;
    glm::vec2 expected;
  } cases[] = {
      {{{2, 5}, {1, 0}, {3, -1}}, {3, -1}},
      {{{-1, 0}}, {0, 0}},
      {{{0, 4}}, {0, 0}},  // level with it: not forward
      {{}, {0, 0}},
  };
  engine::GameObject& lists = Make("Points");
  auto& list = lists.AddComponent<Position2DList>();
  engine::GameObject& pusher = Make("Pusher");
  auto& position = pusher.AddComponent<Position2D>();
  pusher.AddComponent<Direction2D>().direction = {1, 0};
  pusher.AddComponent<PushPositionAlongDir>().positionListObject = &lists;
  for (const Case& c : cases) {
    position.position = {0, 0};
    // The list is filled again for each case because every update empties it, even when the
    // position does not move.
    list.positions = c.list;
    PushPositionAlongDir::Sys().OnUpdate();
    EXPECT_EQ(position.position, c.expected);
    EXPECT_TRUE(list.positions.empty());
  }
  // A missing list object is an error, unlike an empty list, which the last case above accepts.
  pusher.GetComponent<PushPositionAlongDir>()->positionListObject = nullptr;
  EXPECT_THROW(PushPositionAlongDir::Sys().OnUpdate(), std::runtime_error);
}

TEST_F(Positions1D, ProjectionsBetweenTheLineAndThePlane) {
  engine::GameObject& object = Make("Walker");
  object.AddComponent<Position2D>().position = {3, 4};
  auto& direction = object.AddComponent<Direction2D>();
  direction.direction = {0, 2};  // not a unit: scales the result
  auto& position = object.AddComponent<Position1D>();
  object.AddComponent<ProjectPos2dOnDirToPos1d>();
  // The projection is the dot product (3, 4) * (0, 2) = 8; a unit direction would have given 4.
  ProjectPos2dOnDirToPos1d::Sys().OnUpdate();
  EXPECT_EQ(position.position, 8);

  position.position = 1.5f;
  direction.direction = {0.6f, 0.8f};
  object.AddComponent<TransformPos1dOnDirToPos2d>();
  // The z of 5 is there to show that the update overwrites the whole local position, with z set to
  // 0.
  object.transform().SetLocalPosition({0, 0, 5});
  // The first projection component is still on the object, but its system is not run again, so the
  // 1.5 set above stands. 1.5 * (0.6, 0.8) is (0.9, 1.2).
  TransformPos1dOnDirToPos2d::Sys().OnUpdate();
  const glm::vec3 local = object.transform().localPosition();
  EXPECT_NEAR(local.x, 0.9f, 1e-6f);
  EXPECT_NEAR(local.y, 1.2f, 1e-6f);
  EXPECT_EQ(local.z, 0);
}

TEST_F(Positions1D, IntersectionOfTwoDirectedLines) {
  engine::GameObject& line1 = MakeAt("Line1", {0, 0});
  auto& direction1 = line1.AddComponent<Direction2D>();
  direction1.direction = {1, 0};
  engine::GameObject& line2 = MakeAt("Line2", {4, 3});
  auto& direction2 = line2.AddComponent<Direction2D>();
  direction2.direction = {0, 1};
  engine::GameObject& crossing = MakeAt("Crossing", {9, 9});
  auto& value = crossing.AddComponent<FloatValue>();
  auto& node = crossing.AddComponent<LineIntersectionToFloatAlongLine1>();
  node.line1 = &line1;
  node.line2 = &line2;
  LineIntersectionToFloatAlongLine1::Sys().OnUpdate();
  EXPECT_NEAR(value.value, 4, 1e-5f);
  EXPECT_NEAR(crossing.transform().position().x, 4, 1e-5f);
  EXPECT_NEAR(crossing.transform().position().y, 0, 1e-5f);

  direction1.direction = {-2, 0};  // counts in lengths of line 1's direction, behind it negative
  // The crossing stays at (4, 0), and solving (0, 0) + t * (-2, 0) = (4, 0) gives t = -2.
  LineIntersectionToFloatAlongLine1::Sys().OnUpdate();
  EXPECT_NEAR(value.value, -2, 1e-5f);

  direction2.direction = {1, 0};  // parallel: nothing changes
  value.value = 77;
  crossing.transform().SetPosition({9, 9, 0});
  // Parallel directions have no single crossing, so both the value and the transform must keep the
  // markers set above.
  LineIntersectionToFloatAlongLine1::Sys().OnUpdate();
  EXPECT_EQ(value.value, 77);
  EXPECT_EQ(crossing.transform().position(), glm::vec3(9, 9, 0));
}

TEST_F(Positions1D, LineExtentsSpanTheLineLength) {
  engine::GameObject& line = Make("Line");
  line.AddComponent<LineLength>().length = 12.5f;
  auto& extents = line.AddComponent<World1DExtents>();
  line.AddComponent<LineLengthToPhysics1DWorldExtents>();
  Make("Alone").AddComponent<LineLengthToPhysics1DWorldExtents>();  // without the pair: skipped
  // The update has to get past the object that lacks a LineLength and a World1DExtents without
  // throwing and still fill the complete one.
  LineLengthToPhysics1DWorldExtents::Sys().OnUpdate();
  EXPECT_EQ(extents.range, FloatRange(0, 12.5f));
}

}  // namespace
}  // namespace kestrune
