/*
 * Covers constraints that tie a CharacterGroup to a shape, either by pushing members back inside
 * or by hiding those outside. A constraint object carries a ShapeObjectReference to the shape and
 * a targetGroupObject naming the group. Rectangles and circles have separate systems, and the
 * tests hand one constraint to a system at a time through OnUpdateInstance. Results are read from
 * the members' body state: forceThisFrame for the push and collisionEnabled for visibility.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "characters/bounds/character_group_wrap.h"
#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "geometry/components/shapes/shape_components.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "physics/characters/constrained_mass.h"
#include "tests/physics/characters/physics_characters_fixture.h"

namespace kestrune {
namespace {

class ConstrainedMass : public testing::PhysicsCharactersFixture {
 protected:
  CharacterGroup& Group(std::vector<glm::vec2> members) {
    engine::GameObject& object = Make("Crowd");
    auto& group = object.AddComponent<CharacterGroup>();
    for (glm::vec2 m : members) Spawn(m, &object);
    // Starts every member from zero, so that the forces read later come from the system under test
    // alone.
    for (const auto& member : group.groupObjects) member->bodyState().forceThisFrame = {0, 0};
    return group;
  }
  // A shape object with a rectangle from (0, 0) to (10, 6) and a circle at (0, 0) of radius 2.
  engine::GameObject& Shape() {
    engine::GameObject& shape = Make("Area");
    shape.AddComponent<WorldRectangle>().rect = Rectangle(0, 0, 10, 6);
    shape.AddComponent<CircleComponent>().circle = {{0, 0}, 2};
    return shape;
  }
  template <class C>
  C& Constraint(engine::GameObject& shape, CharacterGroup& group, bool active = true) {
    engine::GameObject& object = Make("Constraint");
    // An inactive constraint lets the caller add more components before the enable reaction runs.
    if (!active) object.SetActive(false);
    object.AddComponent<ShapeObjectReference>().shapeObject = &shape;
    auto& c = object.AddComponent<C>();
    c.targetGroupObject = &group.gameObject();
    return c;
  }
  static glm::vec2 Force(const CharacterGroup& group, int i) {
    return group.groupObjects.at(i)->bodyState().forceThisFrame;
  }
  static bool Visible(const CharacterGroup& group, int i) {
    return group.groupObjects.at(i)->bodyState().collisionEnabled;
  }
};

TEST_F(ConstrainedMass, RectangleAndCircleForcesGrowWithTheDistanceOutside) {
  struct Case {
    glm::vec2 position;
    glm::vec2 rectForce;  // the circle's is (rim point - position) x 1000
  };
  // The rectangle pushes with 1000 per unit outside, separately on each axis. At (12, 3) x is 2
  // past the edge at 10, giving -2000, while y lies within 0 to 6 and gives nothing.
  const Case cases[] = {
      {{1, 1}, {0, 0}},         // inside both
      {{12, 3}, {-2000, 0}},    // right of the rectangle
      {{-1, -0.5f}, {1000, 500}},  // below and left; inside the circle
      {{2, 0}, {0, 0}},         // on the rim of the circle: no force
      {{0, 7}, {0, -1000}},
  };
  std::vector<glm::vec2> points;
  for (const Case& c : cases) points.push_back(c.position);
  CharacterGroup& group = Group(points);
  engine::GameObject& shape = Shape();
  auto& c = Constraint<ConstrainedMassPhysics>(shape, group);
  ConstrainedMassShapeRectPhysicsSystem().OnUpdateInstance(c);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_NEAR(Force(group, int(i)).x, cases[i].rectForce.x, 0.5f) << "rect, member " << i;
    EXPECT_NEAR(Force(group, int(i)).y, cases[i].rectForce.y, 0.5f) << "rect, member " << i;
    // Cleared so that the circle's forces can be read on their own below.
    group.groupObjects[i]->bodyState().forceThisFrame = {0, 0};
  }
  ConstrainedMassShapeCirclePhysicsSystem().OnUpdateInstance(c);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const glm::vec2 p = cases[i].position;
    const float outside = std::max(0.0f, glm::length(p) - 2);
    // The push points at the centre and grows with the distance past the rim. At (0, 7) that is 7
    // - 2 = 5 units, so (0, -5000). The length test avoids dividing by zero for a point at the
    // centre.
    const glm::vec2 expected = glm::length(p) > 0 ? -p / glm::length(p) * outside * 1000.0f : glm::vec2(0);
    EXPECT_NEAR(Force(group, int(i)).x, expected.x, 0.5f) << "circle, member " << i;
    EXPECT_NEAR(Force(group, int(i)).y, expected.y, 0.5f) << "circle, member " << i;
  }
}

TEST_F(ConstrainedMass, MembersWithoutCollisionAndShapesOfTheOtherKindGetNoForce) {
  CharacterGroup& group = Group({{20, 20}});
  // The member at (20, 20) is outside both shapes, so its disabled collision is the only reason
  // for a zero force.
  CharacterPhysicsRigidbodyStateUtils::SetIsPhysicsColliderEnabled(group.groupObjects[0]->bodyState(), false);
  engine::GameObject& shape = Shape();
  auto& c = Constraint<ConstrainedMassPhysics>(shape, group);
  ConstrainedMassShapeRectPhysicsSystem().OnUpdateInstance(c);
  ConstrainedMassShapeCirclePhysicsSystem().OnUpdateInstance(c);
  EXPECT_EQ(Force(group, 0), glm::vec2(0, 0));

  CharacterGroup& other = Group({{20, 20}});
  // With a circle and no rectangle on the shape object, the rectangle system has to do nothing and
  // must not throw.
  engine::GameObject& roundOnly = Make("Round");
  roundOnly.AddComponent<CircleComponent>().circle = {{0, 0}, 1};
  auto& onCircle = Constraint<ConstrainedMassPhysics>(roundOnly, other);
  ConstrainedMassShapeRectPhysicsSystem().OnUpdateInstance(onCircle);
  EXPECT_EQ(Force(other, 0), glm::vec2(0, 0));
}

TEST_F(ConstrainedMass, VisibilityShowsOnlyMembersInsideAndEveryoneAgainOnDisable) {
  // Inside the rectangle, on its exclusive maximum edge, outside; the circle at the origin
  // holds only the first.
  CharacterGroup& group = Group({{1, 1}, {10, 3}, {-5, 3}});
  engine::GameObject& shape = Shape();
  // Created inactive so that CharacterGroupWrap is in place before the object is enabled.
  auto& rect = Constraint<ConstrainedMassVisibility>(shape, group, false);
  rect.gameObject().AddComponent<CharacterGroupWrap>();
  rect.gameObject().SetActive(true);  // the enable reaction applies the rule to every member
  EXPECT_TRUE(Visible(group, 0));
  EXPECT_FALSE(Visible(group, 1));
  EXPECT_FALSE(Visible(group, 2));

  // Each frame only the wrapped members are looked at.
  group.groupObjects[2]->SetVisiblePosition({5, 5});
  // Both members now stand inside the rectangle, but only member 2 is listed as wrapped. Member 1
  // therefore stays hidden although its position would allow it to show.
  group.groupObjects[1]->SetVisiblePosition({5, 5});
  rect.GetComponent<CharacterGroupWrap>()->wrapped = {group.groupObjects[2]};
  ConstrainedMassShapeRectVisibilityUpdateSystem().OnUpdateInstance(rect);
  EXPECT_TRUE(Visible(group, 2));
  EXPECT_FALSE(Visible(group, 1));

  // The distance from (5, 5) to the centre is about 7.07, well beyond the radius of 2.
  ConstrainedMassShapeCircleVisibilityUpdateSystem().OnUpdateInstance(rect);  // (5, 5) is outside the circle
  EXPECT_FALSE(Visible(group, 2));

  // Disabling lifts the rule altogether: members 1 and 2 were hidden just before and must show
  // again.
  rect.gameObject().SetActive(false);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Visible(group, i)) << "member " << i;
}

TEST_F(ConstrainedMass, NamesAMissingGroupOrShapeReference) {
  engine::GameObject& shape = Shape();
  CharacterGroup& group = Group({});
  auto& c = Constraint<ConstrainedMassPhysics>(shape, group);
  // The shape reference is still valid, so the missing group is the only thing to report.
  c.targetGroupObject = nullptr;
  EXPECT_NE(ErrorOf([&] { ConstrainedMassShapeRectPhysicsSystem().OnUpdateInstance(c); }).find("targetGroupObject"),
            std::string::npos);
  engine::GameObject& bare = Make("Bare");
  // This object gets neither a shape reference nor a group, and the message has to mention the
  // shape reference.
  auto& loose = bare.AddComponent<ConstrainedMassPhysics>();
  EXPECT_NE(ErrorOf([&] { ConstrainedMassShapeCirclePhysicsSystem().OnUpdateInstance(loose); }).find("ShapeObjectReference"),
            std::string::npos);
}

}  // namespace
}  // namespace kestrune
