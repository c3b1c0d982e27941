/*
 * Checks how the circle and square group shapes size themselves from the number and radius of a
 * group's members, and how they push members that stand outside back in. The tests build a crowd,
 * add a shape to the same object and call the shape's update system directly on that one
 * component, so no frame has to run in between. Sizing and pushing share state: the circle's size
 * lives in the group's Radius, the square's in its own size, and the forces add up in the members'
 * body state. Order matters, because adding a circle shape already writes the Radius.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "engine/loop/debug_lines.h"
#include "engine/platform/log.h"
#include "framework/logging/debug_output.h"
#include "geometry/components/shapes/radius.h"
#include "geometry/math/square_packing.h"
#include "physics/characters/group_shapes.h"
#include "tests/physics/characters/physics_characters_fixture.h"

namespace kestrune {
namespace {

class GroupShapes : public testing::PhysicsCharactersFixture {
 protected:
  // A group at p whose members stand at the given points, the first with memberRadius.
  CharacterGroup& Group(glm::vec2 p, std::vector<glm::vec2> members, float memberRadius = 0.5f) {
    // Every group made here carries the same name, which the warning test relies on when it looks
    // for "on Crowd".
    engine::GameObject& object = Make("Crowd");
    object.transform().SetPosition({p, 0});
    auto& group = object.AddComponent<CharacterGroup>();
    object.AddComponent<Radius>();
    for (glm::vec2 m : members) Spawn(m, &object);
    // Only the first member's radius is changed, which is enough because the shapes take it as the
    // radius of the whole crowd. An empty group has no first member, so the value is ignored
    // there.
    if (!group.groupObjects.empty()) group.groupObjects.front()->radiusComponent->value = memberRadius;
    return group;
  }
  // The points lie 0.01 apart because the sizing tests depend on the number of members, not on
  // where they stand.
  static std::vector<glm::vec2> Points(int count) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < count; ++i) points.push_back({static_cast<float>(i) * 0.01f, 0});
    return points;
  }
  static glm::vec2 Force(const CharacterGroup& group, int i) {
    return group.groupObjects.at(i)->bodyState().forceThisFrame;
  }
  static float RadiusOf(const CharacterGroup& group) { return group.GetComponent<Radius>()->value; }
};

TEST_F(GroupShapes, CircleIsSizedByThePackingTableForTheMemberCount) {
  struct Case {
    int members;
    float memberRadius, minRadius, expected;
  };
  const Case cases[] = {
      {1, 0.5f, 0, 0.4f},   // 0.5 x 1 - 0.1
      {7, 0.5f, 0, 1.4f},   // 0.5 x 3 - 0.1
      {7, 1.0f, 0, 2.9f},
      {1, 0.5f, 2, 2.0f},   // the minimum wins
      {0, 0.5f, 0, 0.0f},   // an empty group: nothing to hold
  };
  for (const Case& c : cases) {
    CharacterGroup& group = Group({0, 0}, Points(c.members), c.memberRadius);
    auto& shape = group.gameObject().AddComponent<CircleGroupShape>();
    shape.minRadius = c.minRadius;
    // Adding the shape sized the circle while minRadius was still 0, so the update has to run
    // again for the minimum to count: one member gives 0.4 at first, then 2 once minRadius is 2.
    CircleGroupShapeSystem_EarlyPhysicsUpdate().OnUpdateInstance(shape);
    EXPECT_NEAR(RadiusOf(group), c.expected, 1e-4f) << c.members << " members of radius " << c.memberRadius;
  }
}

// No system is called between adding the shape and the check, so the size must come from enabling
// the component. Seven members of the default radius 0.5 give 0.5 x 3 - 0.1 = 1.4.
TEST_F(GroupShapes, CircleIsSizedAtOnceWhenEnabled) {
  CharacterGroup& group = Group({0, 0}, Points(7));
  group.gameObject().AddComponent<CircleGroupShape>();
  EXPECT_NEAR(RadiusOf(group), 1.4f, 1e-4f);
}

// The pull is 0 up to the radius and grows to 800 over the next 0.1 units, then stays there. At
// distance 2.05 the member is halfway through the band: 0.05 / 0.1 x 800 = 400. The directions
// have length 1, so distance is the true distance from the centre.
TEST_F(GroupShapes, CirclePullsMembersBeyondItsRadiusTowardTheCentreAcrossTheFadeBand) {
  const glm::vec2 centre{3, 1};
  // Distances from the centre along directions; the radius is 2.
  struct Case {
    float distance;
    glm::vec2 direction;
    float expectedPull;
  };
  const Case cases[] = {
      {1.0f, {1, 0}, 0}, {2.0f, {0, 1}, 0}, {2.05f, {-1, 0}, 400}, {2.1f, {0.6f, 0.8f}, 800}, {5.0f, {0, -1}, 800},
  };
  std::vector<glm::vec2> members;
  for (const Case& c : cases) members.push_back(centre + c.direction * c.distance);
  CharacterGroup& group = Group(centre, members);
  auto& shape = group.gameObject().AddComponent<CircleGroupShape>();
  // Set after the shape is added, since adding it sizes the circle for five members and would
  // overwrite the 2.
  group.GetComponent<Radius>()->value = 2;
  // Forces are cleared so that what is read afterwards comes from this one update alone.
  for (std::size_t i = 0; i < std::size(cases); ++i) group.groupObjects[i]->bodyState().forceThisFrame = {0, 0};
  CircleGroupShapeSystem_PhysicsUpdate().OnUpdateInstance(shape);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const glm::vec2 expected = -cases[i].direction * cases[i].expectedPull;
    const glm::vec2 got = Force(group, static_cast<int>(i));
    // Within the band the pull changes by 8000 per unit of distance, so a position error of 0.0001
    // already shifts it by 0.8. That is why the tolerance is as wide as 1.
    EXPECT_NEAR(got.x, expected.x, 1.0f) << "distance " << cases[i].distance;
    EXPECT_NEAR(got.y, expected.y, 1.0f) << "distance " << cases[i].distance;
  }
}

TEST_F(GroupShapes, SquareIsSizedBySquarePackingWithTheCentreRingTakingPlaces) {
  struct Case {
    float ringCenterRadius;
    float expectedSide;
  };
  const Case cases[] = {
      {0, 3},  // max(3, 0.5 x 4 - 0.1)
      // 7 unit circles fit a circle of radius 3.2: the ring takes 7 of the places.
      {1.6f, std::max(3.0f, 0.5f * SquarePacking::GetSideLength(11) - 0.1f)},
  };
  for (const Case& c : cases) {
    CharacterGroup& group = Group({0, 0}, Points(4));
    auto& shape = group.gameObject().AddComponent<RectGroupShape>();
    // The ring is measured in member radii: 1.6 / 0.5 = 3.2, which takes 7 places, and with the 4
    // members the square is sized for 11.
    shape.ringCenterRadius = c.ringCenterRadius;
    RectGroupShapeSystem_PhysicsUpdate sys;
    sys.OnUpdateInstance(shape);
    EXPECT_NEAR(shape.size.x, c.expectedSide, 1e-4f) << "ring " << c.ringCenterRadius;
    EXPECT_EQ(shape.size.x, shape.size.y);
    EXPECT_NEAR(RadiusOf(group), 0.5f * std::sqrt(2.0f), 1e-4f);  // half the diagonal of last tick's (1, 1)
    // An update writes the Radius from the size it finds and only then computes the new size, so
    // the Radius lags one update behind. For side 3 it goes from 0.707 to 2.121 on this second
    // run.
    sys.OnUpdateInstance(shape);
    EXPECT_NEAR(RadiusOf(group), c.expectedSide * 0.5f * std::sqrt(2.0f), 1e-4f);
  }
  // Guards the second case above: if the minimum of 3 won there too, both cases would expect the
  // same side and the ring would go untested.
  EXPECT_GT(SquarePacking::GetSideLength(11) * 0.5f - 0.1f, 3.0f);  // the ring does change the size
}

TEST_F(GroupShapes, SquareStandsAtTheGroupTurnedByItsRotationAndPushesAlongTheTurnedAxes) {
  const glm::vec2 p{5, 5};
  const float angle = glm::radians(45.0f);
  // The square's own axes after the turn, with ay a quarter turn counterclockwise from ax.
  const glm::vec2 ax{std::cos(angle), std::sin(angle)}, ay{-ax.y, ax.x};
  // Four members of radius 0.5 need less than minSideLength 3: half side 1.5.
  CharacterGroup& group = Group(p, {p, p + ax * 1.7f, p - ay * 1.55f, p + ax * 1.2f + ay * 1.2f});
  auto& shape = group.gameObject().AddComponent<RectGroupShape>();
  shape.rotation = 45;
  for (int i = 0; i < 4; ++i) group.groupObjects[i]->bodyState().forceThisFrame = {0, 0};
  RectGroupShapeSystem_PhysicsUpdate().OnUpdateInstance(shape);
  // The side starts at 1 and must be 3 before the forces are given, otherwise the last member
  // would be pushed as well.
  ASSERT_FLOAT_EQ(shape.size.x, 3);
  const glm::vec2 expected[] = {{0, 0}, -ax * 800.0f, ay * 400.0f, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(Force(group, i).x, expected[i].x, 1.0f) << "member " << i;
    EXPECT_NEAR(Force(group, i).y, expected[i].y, 1.0f) << "member " << i;
  }
}

TEST_F(GroupShapes, FirstMemberOfRadiusZeroSkipsThePackingLookupWithOneWarning) {
  CharacterGroup& square = Group({0, 0}, Points(3), 0);
  auto& rect = square.gameObject().AddComponent<RectGroupShape>();
  rect.ringCenterRadius = 1;
  CharacterGroup& round = Group({0, 0}, Points(3), 0);
  // Capturing begins before the circle is added, because adding it already tries to size it and a
  // warning given then has to be counted.
  engine::LogCapture log;
  auto& circle = round.gameObject().AddComponent<CircleGroupShape>();
  round.GetComponent<Radius>()->value = 1.5f;
  // Three rounds show that the warning is not repeated: two shapes give two warnings, not six. The
  // sizes keep the values they had, (1, 1) and 1.5.
  for (int i = 0; i < 3; ++i) {
    RectGroupShapeSystem_PhysicsUpdate().OnUpdateInstance(rect);
    CircleGroupShapeSystem_EarlyPhysicsUpdate().OnUpdateInstance(circle);
  }
  EXPECT_EQ(rect.size, glm::vec2(1, 1));
  EXPECT_EQ(RadiusOf(round), 1.5f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2) << ::testing::PrintToString(log.Texts(engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "RectGroupShape on Crowd"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CircleGroupShape on Crowd"));
}

// With a DebugOutput the circle and the square draw each force they give as a blue arrow from
// the member along a tenth of it; without one they draw nothing.
TEST_F(GroupShapes, ShapesWithDebugOutputDrawTheirForcesAsArrows) {
  for (const bool square : {false, true}) {
    for (const bool debug : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (square ? "square" : "circle") << (debug ? " with" : " without")
                                      << " DebugOutput");
      // The lines are shared by the whole program, so those of the previous pass would otherwise
      // be counted again.
      engine::DebugLines::Clear();
      // One member inside, one 5 to the right of the centre: pulled back with 800.
      CharacterGroup& group = Group({0, 0}, {{0, 0}, {5, 0}});
      if (debug) group.gameObject().AddComponent<DebugOutput>();
      if (square) {
        RectGroupShapeSystem_PhysicsUpdate().OnUpdateInstance(group.gameObject().AddComponent<RectGroupShape>());
      } else {
        auto& shape = group.gameObject().AddComponent<CircleGroupShape>();
        CircleGroupShapeSystem_PhysicsUpdate().OnUpdateInstance(shape);
      }
      const glm::vec2 from = group.groupObjects[1]->physicsPosition();
      const glm::vec2 tip = from + Force(group, 1) * 0.1f;
      // Stops here if there is no real pull, since a zero force would make the arrow checks below
      // meaningless.
      ASSERT_LT(Force(group, 1).x, -700.0f);
      const auto& lines = engine::DebugLines::lines();
      // The shaft, then the two strokes of the head.
      ASSERT_EQ(lines.size(), debug ? 3u : 0u);
      if (debug) {
        EXPECT_EQ(lines[0].from, glm::vec3(from, 0));
        EXPECT_NEAR(lines[0].to.x, tip.x, 1e-3f);
        EXPECT_NEAR(lines[0].to.y, tip.y, 1e-3f);
        for (const engine::DebugLine& line : lines) EXPECT_EQ(line.color, (engine::Color{0, 0, 1, 1}));
      }
      engine::DestroyImmediate(group.gameObject());
    }
  }
}

TEST_F(GroupShapes, SkipsGoneMembersAndNamesAMissingRadius) {
  CharacterGroup& group = Group({0, 0}, {{0, 0}, {9, 0}});
  auto& shape = group.gameObject().AddComponent<CircleGroupShape>();
  // An empty handle between the two members moves the far one to index 2. The update must step
  // over the gap and still pull that member.
  group.groupObjects.insert(group.groupObjects.begin() + 1, engine::Handle<Character>());
  group.groupObjects[2]->bodyState().forceThisFrame = {0, 0};
  CircleGroupShapeSystem_PhysicsUpdate().OnUpdateInstance(shape);
  EXPECT_LT(Force(group, 2).x, 0);

  engine::GameObject& bare = Make("Bare");
  bare.AddComponent<CharacterGroup>();
  auto& lonely = bare.AddComponent<CircleGroupShape>();
  // ErrorOf returns an empty text when nothing is thrown, so this also fails if the missing
  // component goes unnoticed.
  EXPECT_NE(ErrorOf([&] { CircleGroupShapeSystem_EarlyPhysicsUpdate().OnUpdateInstance(lonely); }).find("Radius"),
            std::string::npos);
}

}  // namespace
}  // namespace kestrune
