/*
 * Loads the physics demo scene and runs it for 600 frames, to see that a ball falls and is held by
 * the ground, and that the pendulum swings down.
 */
#include <gtest/gtest.h>

#include "engine/core/scenes/scene_file.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/log.h"
#include "tests/support/game_fixture.h"

namespace kestrune {
namespace {

using PhysicsDemoScene = testing::GameFixture;

engine::Rigidbody2D& Body(engine::Scene& scene, const std::string& name) {
  // Only root objects are searched, and the one found must have a Rigidbody2D. An unknown name
  // throws.
  for (const auto& root : scene.roots())
    if (root->name() == name) return *root->GetComponent<engine::Rigidbody2D>();
  throw std::runtime_error("no " + name);
}

TEST_F(PhysicsDemoScene, BodiesFallAndComeToRest) {
  // Opened before the load, so errors logged while loading count too.
  engine::LogCapture log;
  engine::Scene& demo = engine::SceneFile::Load("scenes/physics_demo.json");
  engine::Rigidbody2D& ball = Body(demo, "Ball0");
  engine::Rigidbody2D& pendulum = Body(demo, "Pendulum");
  const float start = ball.position().y;
  RunFrames(600);
  EXPECT_LT(ball.position().y, start - 5.0f);
  EXPECT_GT(ball.position().y, -1.5f);  // held by the ground
  EXPECT_LT(pendulum.position().y, 2.0f);  // swung down on its hinge
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace kestrune
