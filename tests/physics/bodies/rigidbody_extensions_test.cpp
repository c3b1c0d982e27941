/*
 * Checks that a torque applied at the centre of mass spins a body by the expected amount in one
 * physics step and adds no linear velocity.
 */
#include <gtest/gtest.h>

#include <glm/trigonometric.hpp>

#include "engine/core/objects/game_object.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "physics/bodies/rigidbody_extensions.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class RigidbodyExtensionsTest : public testing::EngineFixture {};

TEST_F(RigidbodyExtensionsTest, TorqueAtPositionTurnsTheBodyAboutThePointWithoutPushingIt) {
  engine::GameObject& object = Make("Wheel");
  auto& body = object.AddComponent<engine::Rigidbody2D>();
  body.gravityScale = 0;
  // Drag would shrink the spin during the step and spoil the exact comparison.
  body.angularDrag = 0;
  body.SetInertia(2);
  const float step = 0.02f;
  // About the centre of mass: forces of 2 one unit either side, a couple of -4 N m.
  RigidbodyExtensions::AddTorqueAtPosition(body, 1, body.worldCenterOfMass());
  engine::Physics2D::Simulate(step);
  EXPECT_NEAR(body.velocity().x, 0, 1e-5f);
  EXPECT_NEAR(body.velocity().y, 0, 1e-5f);
  // Torque over inertia is -4 / 2 = -2 rad/s², which over 0.02 s gives -0.04 rad/s, about -2.29
  // degrees per second.
  EXPECT_NEAR(body.angularVelocity(), glm::degrees(-4 / 2.0f * step), 1e-3f);
}

}  // namespace
}  // namespace kestrune
