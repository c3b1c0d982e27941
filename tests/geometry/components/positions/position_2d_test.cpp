/*
 * Checks the ways a Position2D or a list of positions gets its content: from a child by number,
 * from the centre of the children, from a target object, from a rotated and scaled copy of another
 * list, or from a repeating pattern. The component tests set up source objects, run the system and
 * read the result on the receiving object. A source that cannot be resolved mostly leaves the
 * earlier value in place, which the tests show by writing a marker first.
 */
#include "geometry/components/positions/position_2d.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/objects/object.h"
#include "geometry/components/motion/velocity_2d.h"
#include "tests/geometry/components/geometry_fixture.h"

namespace kestrune {
namespace {

class PositionSources : public testing::GeometryFixture {};

// Child i sits at (i, 10 * i), so the result tells which child was read. With three children, -1
// is the last and -3 the first, while 3 and -4 are just out of range and leave the position as it
// was. INT32_MIN is included because negating it overflows an int.
TEST_F(PositionSources, NthChildCountsNegativeIdsFromTheEnd) {
  engine::GameObject& parent = Make("Parent");
  for (int i = 0; i < 3; ++i)
    ChildAt(parent, "Child", {static_cast<float>(i), 10.0f * static_cast<float>(i)});
  auto& position = parent.AddComponent<Position2D>();
  auto& source = parent.AddComponent<Position2DFromNthChild>();
  const glm::vec2 unchanged(-99, -99);
  struct Case {
    int followId;
    glm::vec2 expected;
  };
  const Case cases[] = {{0, {0, 0}},    {2, {2, 20}},    {-1, {2, 20}},          {-3, {0, 0}},
                        {3, unchanged}, {-4, unchanged}, {INT32_MIN, unchanged}, {INT32_MAX, unchanged}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.followId);
    // Reset for every case, so a value left from the previous case cannot pass for the current
    // one.
    position.position = unchanged;
    source.followId = c.followId;
    Position2DFromNthChild::Sys().OnUpdate();
    EXPECT_EQ(position.position, c.expected);
  }
}

TEST_F(PositionSources, NthChildVelocityComesFromTheChildsBody) {
  engine::GameObject& parent = Make("Parent");
  ChildAt(parent, "Child", {0, 0});
  parent.AddComponent<Position2DFromNthChild>();
  // The Velocity2D on the parent is what makes the child's body necessary; the test above has none
  // and reads bodiless children without an error.
  parent.AddComponent<Velocity2D>();
  EXPECT_THROW(Position2DFromNthChild::Sys().OnUpdate(), std::runtime_error);  // the child has no body
}

TEST_F(PositionSources, CentreOfChildrenIgnoresGrandchildrenAndKeepsItsLastValue) {
  engine::GameObject& parent = Make("Parent");
  engine::GameObject& a = ChildAt(parent, "A", {0, 0});
  engine::GameObject& b = ChildAt(parent, "B", {4, 2});
  ChildAt(a, "Grandchild", {100, 100});
  auto& position = parent.AddComponent<Position2D>();
  parent.AddComponent<Position2DFromChildrenCenterOfMass>();
  Position2DFromChildrenCenterOfMass::Sys system;
  system.OnUpdate();
  // The mean of (0, 0) and (4, 2). Counting the grandchild at (100, 100) would pull it far away.
  EXPECT_EQ(position.position, glm::vec2(2, 1));
  engine::DestroyImmediate(a);
  engine::DestroyImmediate(b);
  // With no children left a mean would divide by zero, so the update keeps the last centre
  // instead.
  system.OnUpdate();
  EXPECT_EQ(position.position, glm::vec2(2, 1));
}

TEST_F(PositionSources, FromTargetPrefersItsPositionAndSkipsAnUnresolvedTarget) {
  engine::GameObject& target = MakeAt("Target", {3, 4});
  engine::GameObject& follower = Make("Follower");
  auto& position = follower.AddComponent<Position2D>();
  auto& source = follower.AddComponent<Position2DFromTarget>();
  Position2DFromTarget::Sys system;
  position.position = {7, 7};
  system.OnUpdate();  // no target
  EXPECT_EQ(position.position, glm::vec2(7, 7));
  source.targetObjectOrReference = &target;
  // The target has no Position2D yet, so its transform supplies the position.
  system.OnUpdate();
  EXPECT_EQ(position.position, glm::vec2(3, 4));
  // The transform stays at (3, 4), so reading (-1, -2) shows that the component wins over it.
  target.AddComponent<Position2D>().position = {-1, -2};
  system.OnUpdate();
  EXPECT_EQ(position.position, glm::vec2(-1, -2));
}

TEST_F(PositionSources, RotateAndScaleRebuildsTheCopyEachFrame) {
  engine::GameObject& sourceObject = Make("Source");
  auto& source = sourceObject.AddComponent<Position2DList>();
  source.positions = {{1, 0}, {0, 1}};
  engine::GameObject& object = Make("Copy");
  auto& own = object.AddComponent<Position2DList>();
  auto& rotate = object.AddComponent<RotateAndScalePositions>();
  rotate.angle = 90;
  rotate.scale = 2;
  rotate.positionsSourceObject = &sourceObject;
  RotateAndScalePositions::Sys system;
  // Scaling by 2 and turning by 90 degrees takes (1, 0) to (0, 2) and (0, 1) to (-2, 0).
  system.OnUpdate();
  ASSERT_EQ(own.positions.size(), 2u);
  EXPECT_NEAR(own.positions[0].x, 0, 1e-5);
  EXPECT_NEAR(own.positions[0].y, 2, 1e-5);
  EXPECT_NEAR(own.positions[1].x, -2, 1e-5);
  // An update that only appended or overwrote entries would leave the two old points in the copy.
  source.positions.clear();
  system.OnUpdate();
  EXPECT_TRUE(own.positions.empty());
}

// Without the reference component the object itself is the list holder. A reference that is
// present but unset gives null and does not fall back to the object, so callers have to allow for
// null.
TEST_F(PositionSources, PositionsListIsTheReferencedObjectOrTheObjectItself) {
  engine::GameObject& object = Make("Object");
  EXPECT_EQ(PositionsListReferenceUtils::GetPositionsList(object), &object);
  auto& reference = object.AddComponent<PositionsListReference>();
  EXPECT_EQ(PositionsListReferenceUtils::GetPositionsList(object), nullptr);  // present but empty
  engine::GameObject& list = Make("List");
  reference.positionsListObject = &list;
  EXPECT_EQ(PositionsListReferenceUtils::GetPositionsList(object), &list);
}

TEST(Position2DGeneratorUtils, InfiniteYRepeatsThePatternUpwardAndRefusesAnEmptyOne) {
  const std::array<glm::vec2, 3> pattern{{{0, 0}, {5, 1}, {9, 2}}};
  // Id 7 in a pattern of three is entry 7 % 3 = 1 after 7 / 3 = 2 full repeats: (5, 1) raised by 2
  // * 10 gives (5, 21).
  EXPECT_EQ(Position2DGeneratorUtils::GetPositionInfiniteY(pattern, 10, 7), glm::vec2(5, 21));
  for (int id = 0; id < 3; ++id)
    EXPECT_EQ(Position2DGeneratorUtils::GetPositionInfiniteY(pattern, 10, id),
              pattern[static_cast<std::size_t>(id)]);
  // An empty pattern would mean dividing by its size of zero, so it is refused, as is a negative
  // id.
  EXPECT_THROW(Position2DGeneratorUtils::GetPositionInfiniteY({}, 10, 0), std::out_of_range);
  EXPECT_THROW(Position2DGeneratorUtils::GetPositionInfiniteY(pattern, 10, -1), std::out_of_range);
}

}  // namespace
}  // namespace kestrune
