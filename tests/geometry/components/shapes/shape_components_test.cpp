/*
 * Covers small components that derive shape data from other components: an inside flag from a
 * rectangle or circle, a circle from a position and a radius, and a collider radius from a
 * randomised one. The first two tests call the systems directly, while the radius test switches an
 * object on and off and lets reactive systems respond.
 */
#include "geometry/components/shapes/shape_components.h"

#include <gtest/gtest.h>

#include "engine/physics/circle_collider_2d.h"
#include "engine/platform/random.h"
#include "geometry/components/positions/place_position.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/shapes/radius.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "tests/geometry/components/geometry_fixture.h"

namespace kestrune {
namespace {

class ShapeComponents : public testing::GeometryFixture {};

// The rectangle test runs first and the circle test after it, so with both shapes the circle
// decides; with neither the flag keeps its value.
TEST_F(ShapeComponents, InsideFlagByShapeKind) {
  struct Case {
    const char* name;
    bool rect, circle;
    glm::vec2 point;
    bool before, expected;
  };
  // The rectangle takes its min corner in and leaves its max corner out; the circle leaves its rim
  // out. (0.9, 0.9) is in the rectangle, but its squared length 1.62 exceeds 1, so the circle
  // turns the flag off again. Where a shape exists, before is the opposite of expected, so systems
  // that did nothing would fail.
  const Case cases[] = {
      {"rectangle, min corner in", true, false, {0, 0}, false, true},
      {"rectangle, max corner out", true, false, {4, 4}, true, false},
      {"circle, rim out", false, true, {1, 0}, true, false},
      {"both: circle says out", true, true, {0.9f, 0.9f}, true, false},
      {"both: circle says in", true, true, {-0.5f, 0}, false, true},
      {"neither keeps the value", false, false, {0, 0}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& shape = Make("Shape");
    if (c.rect) shape.AddComponent<WorldRectangle>().rect = Rectangle(0, 0, 4, 4);
    if (c.circle) shape.AddComponent<CircleComponent>().circle = Circle{{0, 0}, 1};
    engine::GameObject& object = Make(c.name);
    object.AddComponent<ShapeObjectReference>().shapeObject = &shape;
    object.AddComponent<Position2D>().position = c.point;
    auto& state = object.AddComponent<GeometryShapeState>();
    state.isInside = c.before;
    // Swapping these calls would let the rectangle overwrite the circle's answer in the rows with
    // both shapes.
    GeometryShapeStateCheckRectSystem().OnUpdateInstance(state);
    GeometryShapeStateCheckCircleSystem().OnUpdateInstance(state);
    EXPECT_EQ(state.isInside, c.expected);
  }
}

TEST_F(ShapeComponents, CircleFromTransformAndAnotherObjectsRadius) {
  engine::GameObject& source = Make("Source");
  source.AddComponent<Radius>().value = 3;
  engine::GameObject& object = MakeAt("Circle", {2, -1});
  auto& circle = object.AddComponent<CircleComponent>();
  object.AddComponent<CircleComponentFromTransformAndRadius>().sourceObject = &source;
  CircleComponentFromTransformAndRadius::Sys().OnUpdate();
  EXPECT_EQ(circle.circle, (Circle{{2, -1}, 3}));
}

// Both radius copies happen on every enable, so a pooled object gets them again.
TEST_F(ShapeComponents, RadiusReachesTheColliderOnEveryEnable) {
  Live<RandomizeRadiusSystem_Reactive> randomize;
  Live<CircleColliderRadiusFromRadiusSystem_Reactive> copy;
  engine::Random::InitState(7);
  engine::GameObject& object = Make("Ball");
  // Inactive while it is assembled, so the first enable already finds the 2 to 3 range and the
  // full set of components.
  object.SetActive(false);
  auto& radius = object.AddComponent<Radius>();
  auto& collider = object.AddComponent<engine::CircleCollider2D>();
  auto& range = object.AddComponent<RandomizedRadius>();
  range.minRadius = 2;
  range.maxRadius = 3;
  object.AddComponent<CircleColliderRadiusFromRadius>();
  // Lies outside the range, so the first comparison holds; the fixed seed keeps the later ones
  // repeatable.
  float previous = -1;
  for (int i = 0; i < 3; ++i) {
    object.SetActive(true);
    EXPECT_GE(radius.value, 2);
    EXPECT_LE(radius.value, 3);
    EXPECT_NE(radius.value, previous);
    // Equality requires the random value to be drawn before the copy within the same enable.
    EXPECT_EQ(collider.radius.get(), radius.value);
    previous = radius.value;
    object.SetActive(false);
  }
}

}  // namespace
}  // namespace kestrune
