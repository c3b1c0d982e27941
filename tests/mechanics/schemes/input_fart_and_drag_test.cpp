#include <gtest/gtest.h>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "mechanics/interactions/farter.h"
#include "mechanics/schemes/input_fart.h"
#include "mechanics/schemes/input_set_drag.h"
#include "tests/mechanics/schemes/schemes_fixture.h"

namespace kestrune {
namespace {

using InputFartAndDrag = testing::SchemesFixture;

// Only the first press on an object with a Farter raises its request; other events, and objects
// without one, change nothing.
TEST_F(InputFartAndDrag, AFirstPressRequestsTheFart) {
  auto& scheme = Scheme<Input_Fart>();
  engine::GameObject& kid = Make("Kid");
  Farter& farter = kid.AddComponent<Farter>();
  for (InputEventType other : {InputEventType::Pressed, InputEventType::Down, InputEventType::Touch, InputEventType::Click})
    scheme.HandleInputEvent(Event(other, &kid));
  scheme.HandleInputEvent(Event(InputEventType::PressedOnObjectOnce, &Make("Stone")));
  EXPECT_FALSE(farter.requested);
  scheme.HandleInputEvent(Event(InputEventType::PressedOnObjectOnce, &kid));
  EXPECT_TRUE(farter.requested);
}

// A first press on an object with a rigid body sets its linear drag.
TEST_F(InputFartAndDrag, AFirstPressSetsTheBodysLinearDrag) {
  auto& scheme = Scheme<Input_SetDrag>();
  scheme.drag = 4.5f;
  engine::GameObject& ball = Make("Ball");
  auto& body = ball.AddComponent<engine::Rigidbody2D>();
  ball.AddComponent<engine::CircleCollider2D>();
  scheme.HandleInputEvent(Event(InputEventType::Pressed, &ball));
  EXPECT_EQ(body.linearDrag, 0);
  scheme.HandleInputEvent(Event(InputEventType::PressedOnObjectOnce, &ball));
  EXPECT_EQ(body.linearDrag, 4.5f);
  scheme.HandleInputEvent(Event(InputEventType::PressedOnObjectOnce, &Make("Bodiless")));
}

}  // namespace
}  // namespace kestrune
