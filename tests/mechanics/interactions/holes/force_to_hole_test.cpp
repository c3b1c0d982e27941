#include "mechanics/interactions/holes/force_to_hole.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/objects/game_object.h"
#include "framework/frame_tick/physics_time.h"
#include "mechanics/interactions/holes/character_state_jump_into_hole.h"
#include "physics/forces/force_buffer.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using ForceToHoleTest = testing::EngineFixture;

// Weights of bodies at angle a about the centre, against hand-worked values.
TEST_F(ForceToHoleTest, SectorWeightsByAngle) {
  struct Row {
    float body;
    std::vector<float> inputs;
    float fade, weight;
  } rows[] = {
      {0, {}, 0, 0},                 // no input angle: nothing
      {45, {0}, 0, 0},               // exactly on the sector's edge
      {44.99f, {0}, 0, 1},           // just inside: full with no fade
      {33.75f, {0}, 0.5f, 0.5f},     // half-way through the fade (full up to 22.5)
      {170, {-170}, 0, 1},           // 20 apart across the wrap
      {10, {370}, 0, 1},             // 370 acts as 10
      {10, {0, 20}, 0, 2},           // two fingers the same way pull twice
      {90, {0}, 0, 0},
  };
  for (const Row& row : rows)
    EXPECT_NEAR(ForceBufferForce_ToHole::Weight(row.body, row.inputs.data(), static_cast<int>(row.inputs.size()), 45,
                                                1 - row.fade),
                row.weight, 1e-3f)
        << row.body;
}

// The pull points at the centre with pushForceMultiplier x weight; a body on the centre gets no
// force and no NaN.
TEST_F(ForceToHoleTest, PullTowardTheCentreAndNoneOnIt) {
  engine::GameObject& o = Make("Force");
  auto& buffer = o.AddComponent<ForceBuffer>();
  auto& force = o.AddComponent<ForceBufferForce_ToHole>();
  force.center = {1, 1};
  force.inputAngles = {0};
  buffer.positions = {{3, 1}, {1, 3}, {1, 1}, {1 + 1e-6f, 1}};
  buffer.velocities.assign(4, glm::vec2(0));
  buffer.forces.assign(4, glm::vec2(0));
  ForceBufferForce_ToHole::Sys().OnUpdate();
  EXPECT_NEAR(buffer.forces[0].x, -2000, 1e-2f);
  EXPECT_NEAR(buffer.forces[0].y, 0, 1e-2f);
  EXPECT_EQ(buffer.forces[1], glm::vec2(0)) << "at 90 degrees, outside the sector";
  for (int i : {2, 3}) {
    EXPECT_TRUE(std::isfinite(buffer.forces[static_cast<std::size_t>(i)].x)) << i;
    EXPECT_EQ(buffer.forces[static_cast<std::size_t>(i)], glm::vec2(0)) << i;
  }
  ASSERT_EQ(force.forceWeights.size(), 4u);
  EXPECT_FLOAT_EQ(force.forceWeights[0], 1);
  EXPECT_FLOAT_EQ(force.forceWeights[1], 0);
}

TEST_F(ForceToHoleTest, InputAnglesTurnByTheirVelocitiesAndTooFewVelocitiesAreAnError) {
  engine::GameObject& o = Make("Force");
  auto& force = o.AddComponent<ForceBufferForce_ToHole>();
  auto& turn = o.AddComponent<ForceBufferForce_ToHoleInputVelocities>();
  PhysicsTime::dt = 0.5f;
  force.inputAngles = {350, 10};
  turn.angleVelocities = {40, -20};
  ForceBufferForce_ToHoleInputVelocities::Sys().OnUpdate();
  EXPECT_FLOAT_EQ(force.inputAngles[0], 370) << "not wrapped";
  EXPECT_FLOAT_EQ(force.inputAngles[1], 0);
  turn.angleVelocities = {1};
  EXPECT_THROW(ForceBufferForce_ToHoleInputVelocities::Sys().OnUpdate(), std::out_of_range);
}

// A runner keeps its heading while it aims into the hole, else turns least to aim at its rim;
// with a radius of 3 it looks at the centre, below 3 the clamp is the right way round, and on the
// centre it keeps its look.
TEST_F(ForceToHoleTest, RunnersLookAngle) {
  const float m5 = std::atan(2.0f / 2.0f) * 57.29578f;  // r 5 at d 2: 45 degrees of leeway
  struct Row {
    float toHole, look, r, d, expected;
  } rows[] = {{0, 30, 5, 2, 30}, {0, 60, 5, 2, m5}, {0, -60, 5, 2, -m5}, {90, 100, 3, 4, 90},
              {0, 60, 1, 2, 45}, {0, 20, 1, 2, 20},  {0, 77, 5, 0, 77}};
  for (const Row& row : rows) {
    const float a = CharacterStateJumpIntoHole::RunLookAngle(row.toHole, row.look, row.r, row.d);
    EXPECT_TRUE(std::isfinite(a));
    EXPECT_NEAR(a, row.expected, 1e-3f) << row.look << " r " << row.r << " d " << row.d;
  }
}

}  // namespace
}  // namespace kestrune
