/*
 * Checks the systems that keep an object inside a rectangle or a circle. A constraint names the
 * object that carries the shape; each test places an object, passes its constraint straight to one
 * system and reads the position back. The rectangle system clamps a padded box side by side and
 * keeps z, while the circle system pulls points back along the line to the centre and sets z to 0.
 * With a ConstrainTarget on the constraint's object, the target is moved in its place.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/objects/game_object.h"
#include "geometry/components/shapes/padding_component.h"
#include "geometry/components/shapes/shape_components.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "physics/bodies/constrain_by_shape.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class ConstrainByShapes : public testing::EngineFixture {
 protected:
  // A constraint on its own object at p against a rectangle from (0, 0) to (10, 6).
  ConstrainByShape& InRectangle(glm::vec3 p) {
    engine::GameObject& shape = Make("Area");
    shape.AddComponent<WorldRectangle>().rect = Rectangle(0, 0, 10, 6);
    engine::GameObject& object = Make("Kept");
    object.transform().SetPosition(p);
    auto& constraint = object.AddComponent<ConstrainByShape>();
    constraint.shapeObject = &shape;
    return constraint;
  }
  // Reads the world position, which the expected values are given in.
  static glm::vec3 At(const engine::Component& c) { return c.transform().position(); }
};

TEST_F(ConstrainByShapes, RectangleKeepsThePaddedBoxInsideTheBoundSides) {
  struct Sides {
    bool minX, maxX, minY, maxY;
  };
  struct Case {
    const char* label;
    glm::vec3 start;
    float padding;  // every side; negative: no PaddingComponent
    // Empty means no settings component, and then all four sides hold the object in.
    std::optional<Sides> sides;
    glm::vec3 expected;
  };
  // With padding 1 the centre may lie from 1 to 9 in x and from 1 to 5 in y, so (0.5, 5.8) goes to
  // (1, 5). Padding 6 makes a box 12 wide and 12 high, too large for 10 x 6, so it is centred at
  // (5, 3). An open side lets the box pass: with just minY bound, x = -50 and y = 40 stay.
  const Case cases[] = {
      {"inside stays", {5, 3, 2}, -1, {}, {5, 3, 2}},
      {"right and below, z kept", {12, -4, 2}, -1, {}, {10, 0, 2}},
      {"padding 1 keeps the centre 1 in", {0.5f, 5.8f, 0}, 1, {}, {1, 5, 0}},
      {"box wider than the area is centred", {1, 1, 0}, 6, {}, {5, 3, 0}},
      {"only minY: leaves left, right and top", {-50, 40, 0}, 1, Sides{false, false, true, false}, {-50, 40, 0}},
      {"only minY binds below", {-50, -3, 0}, 1, Sides{false, false, true, false}, {-50, 1, 0}},
      {"only maxX keeps its exact edge", {12, 3, 0}, 0, Sides{false, true, false, false}, {10, 3, 0}},
      {"only minX keeps its exact edge", {-2, 3, 0}, 0.5f, Sides{true, false, false, false}, {0.5f, 3, 0}},
      {"all sides false opens every side", {-100, 100, 0}, 1, Sides{false, false, false, false}, {-100, 100, 0}},
  };
  for (const Case& c : cases) {
    ConstrainByShape& constraint = InRectangle(c.start);
    // Zero still adds the component, so a padding of nothing and a missing padding are both
    // covered.
    if (c.padding >= 0) {
      const float p = c.padding;
      constraint.gameObject().AddComponent<PaddingComponent>().padding = {p, p, p, p};
    }
    if (c.sides) {
      auto& s = constraint.gameObject().AddComponent<ConstrainByShapeRectSettings>();
      s.constrainMinX = c.sides->minX;
      s.constrainMaxX = c.sides->maxX;
      s.constrainMinY = c.sides->minY;
      s.constrainMaxY = c.sides->maxY;
    }
    // Runs on this one constraint, so the objects left over from earlier cases are not touched.
    ConstrainByShape::ConstrainByRectangleSystem().OnUpdateInstance(constraint);
    const glm::vec3 got = At(constraint);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.label;
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.label;
    // Compared exactly, because the rectangle system must hand z back unchanged.
    EXPECT_EQ(got.z, c.expected.z) << c.label;
  }
}

TEST_F(ConstrainByShapes, CircleMovesPointsOnOrOutsideOntoTheRimAndFlattensZ) {
  engine::GameObject& shape = Make("Ring");
  auto& circle = shape.AddComponent<CircleComponent>();
  circle.circle = {{1, 1}, 2};
  struct Case {
    glm::vec3 start, expected;
  };
  // The point (1, 5) lies 4 above the centre (1, 1); scaled to the radius of 2 it becomes (1, 3).
  // In the same way (-3, 1) moves to (-1, 1).
  const Case cases[] = {
      {{1.5f, 1, 3}, {1.5f, 1, 0}},  // inside: stays, z to 0
      {{1, 5, 0}, {1, 3, 0}},
      {{-3, 1, 0}, {-1, 1, 0}},
      {{3, 1, 0}, {3, 1, 0}},  // on the rim
  };
  for (const Case& c : cases) {
    engine::GameObject& object = Make("Kept");
    object.transform().SetPosition(c.start);
    auto& constraint = object.AddComponent<ConstrainByShape>();
    constraint.shapeObject = &shape;
    ConstrainByShape::ConstrainByCircleSystem().OnUpdateInstance(constraint);
    EXPECT_NEAR(At(constraint).x, c.expected.x, 1e-5f);
    EXPECT_NEAR(At(constraint).y, c.expected.y, 1e-5f);
    EXPECT_EQ(At(constraint).z, 0);
  }
  // The systems read the shape when they run, so changing the radius now affects the next pass.
  circle.circle.radius = 0;  // a circle without size holds its centre only
  engine::GameObject& object = Make("Kept");
  object.transform().SetPosition({4, 4, 0});
  auto& constraint = object.AddComponent<ConstrainByShape>();
  constraint.shapeObject = &shape;
  // There is no rim to project onto, so (4, 4) ends at the centre (1, 1).
  ConstrainByShape::ConstrainByCircleSystem().OnUpdateInstance(constraint);
  EXPECT_EQ(At(constraint), glm::vec3(1, 1, 0));
}

TEST_F(ConstrainByShapes, MovesTheConstrainTargetAndIgnoresAMissingShape) {
  ConstrainByShape& constraint = InRectangle({5, 3, 0});
  engine::GameObject& other = Make("Other");
  other.transform().SetPosition({20, 3, 0});
  // From here the target is the object that is clamped, and the constraint's own object stays put.
  constraint.gameObject().AddComponent<ConstrainTarget>().targetObject = &other;
  ConstrainByShape::ConstrainByRectangleSystem rect;
  rect.OnUpdateInstance(constraint);
  EXPECT_EQ(other.transform().position(), glm::vec3(10, 3, 0));
  EXPECT_EQ(At(constraint), glm::vec3(5, 3, 0));

  // Put outside again so that the next two passes would visibly move it to x = 10 if they acted.
  other.transform().SetPosition({20, 3, 0});
  ConstrainByShape::ConstrainByCircleSystem().OnUpdateInstance(constraint);  // the area has no circle
  constraint.shapeObject = nullptr;
  rect.OnUpdateInstance(constraint);
  EXPECT_EQ(other.transform().position(), glm::vec3(20, 3, 0));
}

}  // namespace
}  // namespace kestrune
