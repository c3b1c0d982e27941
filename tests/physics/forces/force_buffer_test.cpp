/*
 * Tests what surrounds the force sources: the modifiers that scale the summed forces, the step
 * that turns forces into velocities, the exchange with rigidbody groups and the per-element
 * condition data. Buffers are filled either by hand or by the read system, which finds its bodies
 * through a target component. A write-back ends the cycle: it passes velocities and forces to the
 * bodies and empties the buffer, so a test has to set its values between the read and the write.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "geometry/components/motion/direction_2d.h"
#include "physics/forces/force_buffer_condition_data.h"
#include "physics/forces/force_buffer_fade_in_on_direction.h"
#include "physics/forces/force_buffer_multiply.h"
#include "physics/forces/force_buffer_rigidbody_io.h"
#include "physics/bodies/rigidbody_2d_group.h"
#include "tests/physics/forces/force_buffer_fixture.h"

namespace kestrune {
namespace {

using Vecs = std::vector<glm::vec2>;

// Each call makes a new system, so whatever one run leaves for the next has to live in the
// components.
template <class System>
void RunSystem() {
  System system;
  system.OnUpdate();
}

// Make is made public because the set-up lambdas in the case tables call it through a ForceBuffers
// reference.
class ForceBuffers : public testing::ForceBufferFixture {
 public:
  using ForceBufferFixture::Make;
  // A group of bodies at the given positions, without gravity.
  Rigidbody2DGroup& Bodies(const std::string& name, const Vecs& positions) {
    engine::GameObject& object = Make(name);
    auto& group = object.AddComponent<Rigidbody2DGroup>();
    for (glm::vec2 p : positions) {
      engine::GameObject& child = engine::GameObject::Create(name + " body", object);
      child.transform().SetPosition({p.x, p.y, 0});
      auto& body = child.AddComponent<engine::Rigidbody2D>();
      body.gravityScale = 0;
      group.bodies.emplace_back(&body);
    }
    return group;
  }
};

// setUp adds the modifier to the buffer's object and returns the system to run, which lets one
// loop drive modifiers of different types.
struct ModifierCase {
  std::string name;
  std::function<std::function<void()>(ForceBuffers&, engine::GameObject&)> setUp;
  Vecs positions;
  Vecs forcesAfter;  // of forces (10, 10) each
};

TEST_F(ForceBuffers, ModifiersScaleTheSumOfTheSources) {
  // The fade maps the distance along the direction from inputRange to a factor and clamps it: x =
  // 5 gives 0.5, 15 gives 1 and -3 gives 0. With direction {0, 2} and centre {0, 1}, the point {0,
  // 3.5} gives 2.5 * 2 = 5 and so 0.5 again, which shows that the direction is not normalised. The
  // absolute fade with outputRange {1, 0} turns 2.5 into 1 - 0.25 = 0.75, so a force of 10 becomes
  // 7.5.
  const std::vector<ModifierCase> cases = {
      {"multiply by 0 silences every source",
       [](ForceBuffers&, engine::GameObject& o) {
         o.AddComponent<ForceBufferMultiply>().multiplier = 0;
         return std::function<void()>(RunSystem<ForceBufferMultiply::Sys>);
       },
       {{0, 0}, {1, 1}, {5, 5}}, {{0, 0}, {0, 0}, {0, 0}}},
      {"fade in along the direction, from the centre",
       [](ForceBuffers&, engine::GameObject& o) {
         auto& fade = o.AddComponent<ForceBufferFadeInOnDirection>();
         fade.inputRange = {0, 10};
         return std::function<void()>(RunSystem<ForceBufferFadeInOnDirection::Sys>);
       },
       {{5, 3}, {15, 0}, {-3, 0}}, {{5, 5}, {10, 10}, {0, 0}}},
      {"the direction is used as authored and the centre moves the fade",
       [](ForceBuffers& t, engine::GameObject& o) {
         auto& fade = o.AddComponent<ForceBufferFadeInOnDirection>();
         engine::GameObject& up = t.Make("Up");
         up.AddComponent<Direction2D>().direction = {0, 2};
         fade.directionObject = &up;
         fade.inputRange = {0, 10};
         fade.center = {0, 1};
         return std::function<void()>(RunSystem<ForceBufferFadeInOnDirection::Sys>);
       },
       {{0, 3.5f}, {9, 1}, {0, 0}}, {{5, 5}, {0, 0}, {0, 0}}},
      {"the absolute fade mirrors at the world origin",
       [](ForceBuffers&, engine::GameObject& o) {
         auto& fade = o.AddComponent<ForceBufferFadeInOnDirectionAbs>();
         fade.inputRange = {0, 10};
         fade.outputRange = {1, 0};
         return std::function<void()>(RunSystem<ForceBufferFadeInOnDirectionAbs::Sys>);
       },
       {{-5, 0}, {2.5f, 7}, {-20, 0}}, {{5, 5}, {7.5f, 7.5f}, {0, 0}}},
  };
  for (const ModifierCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& holder = Make("Crowd");
    ForceBuffer& buffer = Buffer(holder, c.positions);
    // Three to match the buffer's length: every case in the table has to list three positions.
    buffer.forces.assign(3, glm::vec2(10, 10));
    // The first call adds the modifier, the second pair of parentheses runs the system it
    // returned.
    c.setUp(*this, holder)();
    EXPECT_TRUE(testing::Near(buffer.forces, c.forcesAfter));
    // A holder left alive would be found again by the systems of the later cases.
    engine::DestroyImmediate(holder);
  }
}

TEST_F(ForceBuffers, IntegrateAddsForceTimesThePhysicsStepToTheVelocities) {
  engine::GameObject& holder = Make("Crowd");
  ForceBuffer& buffer = Buffer(holder, {{0, 0}, {1, 0}}, {{1, 2}, {0, 0}});
  buffer.forces = {{4, -2}, {0, 6}};
  // The component doubles as the marker: without it the system leaves this buffer's velocities
  // alone.
  RunSystem<ForceBuffer_Integrate::Sys>();
  EXPECT_TRUE(testing::Near(buffer.velocities, {{1, 2}, {0, 0}}));  // only with the marker
  holder.AddComponent<ForceBuffer_Integrate>();
  RunSystem<ForceBuffer_Integrate::Sys>();
  // With dt = 0.5, {1, 2} + {4, -2} * 0.5 = {3, 1} and {0, 0} + {0, 6} * 0.5 = {0, 3}.
  EXPECT_TRUE(testing::Near(buffer.velocities, {{3, 1}, {0, 3}}));
}

TEST_F(ForceBuffers, RigidbodyGroupIsReadThroughTheTargetAndWrittenBack) {
  Rigidbody2DGroup& group = Bodies("Crates", {{1, 2}, {3, 4}, {5, 6}});
  // A single moving body in the middle shows that velocities land at the index of their own body.
  group.bodies[1].get()->SetVelocity({0, -1});
  engine::GameObject& holder = Make("Forces");
  ForceBuffer& buffer = holder.AddComponent<ForceBuffer>();
  holder.AddComponent<ForceBufferTarget>().targetGroupObject = &group.gameObject();
  RunSystem<ForceBuffer_ReadFromRigidbody2dGroup>();
  RunSystem<ForceBuffer_ReadFromRigidbody2dGroup>();  // a second read replaces the first
  ASSERT_EQ(buffer.length(), 3);
  EXPECT_TRUE(testing::Near(buffer.positions, {{1, 2}, {3, 4}, {5, 6}}));
  EXPECT_TRUE(testing::Near(buffer.velocities, {{0, 0}, {0, -1}, {0, 0}}));
  EXPECT_TRUE(testing::Near(buffer.forces, {{0, 0}, {0, 0}, {0, 0}}));

  buffer.velocities[0] = {2, 0};
  buffer.forces[2] = {0, 10};
  RunSystem<ForceBuffer_WriteToRigidbody2dGroup>();
  // The write empties the buffer, so these forces cannot be applied a second time without a new
  // read.
  EXPECT_EQ(buffer.length(), 0);
  EXPECT_EQ(group.bodies[0].get()->velocity(), glm::vec2(2, 0));
  // The velocity was on the body right after the write, but the force takes effect in the
  // simulation step. It acts for the 0.1 given here and not for PhysicsTime::dt, hence 10 / mass *
  // 0.1 below.
  engine::Physics2D::Simulate(0.1f);
  const float mass = group.bodies[2].get()->mass;
  EXPECT_NEAR(group.bodies[2].get()->velocity().y, 10 / mass * 0.1f, 1e-4f);
}

TEST_F(ForceBuffers, HugeAndNonFiniteValuesNeverReachABody) {
  Rigidbody2DGroup& group = Bodies("Crates", {{0, 0}, {4, 0}});
  engine::GameObject& holder = Make("Forces");
  holder.AddComponent<ForceBufferTarget>().targetGroupObject = &group.gameObject();
  ForceBuffer& buffer = holder.AddComponent<ForceBuffer>();
  RunSystem<ForceBuffer_ReadFromRigidbody2dGroup>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 1e30 is itself finite, but its square exceeds the float range, so a check for finite values
  // alone would let it do harm later. The lists keep the length 2 that the read gave them.
  buffer.forces = {{1e30f, nan}, {-std::numeric_limits<float>::infinity(), 0}};
  buffer.velocities = {{nan, 1e30f}, {0, 0}};
  RunSystem<ForceBuffer_WriteToRigidbody2dGroup>();
  engine::Physics2D::Simulate(0.02f);
  for (const auto& body : group.bodies) {
    const glm::vec2 p = body.get()->position(), v = body.get()->velocity();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) && std::isfinite(v.y));
  }
}

TEST_F(ForceBuffers, TargetsWithoutAGroupLeaveTheArraysEmpty) {
  // A usable group exists in the scene, so the buffers stay empty because nothing links them to it
  // and not for lack of bodies.
  Bodies("Crates", {{0, 0}});
  engine::GameObject& plain = Make("Plain");
  ForceBuffer& onPlain = plain.AddComponent<ForceBuffer>();
  engine::GameObject& aimless = Make("Aimless");
  ForceBuffer& unset = aimless.AddComponent<ForceBuffer>();
  aimless.AddComponent<ForceBufferTarget>();  // targetGroupObject none
  RunSystem<ForceBuffer_ReadFromRigidbody2dGroup>();
  EXPECT_EQ(onPlain.length(), 0);
  EXPECT_EQ(unset.length(), 0);
}

TEST_F(ForceBuffers, ConditionDataFollowsTheBufferLengthForOneTick) {
  engine::GameObject& holder = Make("Crowd");
  ForceBuffer& buffer = Buffer(holder, Vecs(4, glm::vec2(0.0f)));
  auto& data = holder.AddComponent<ForceBufferConditionData>();
  // Stale data of the wrong length and with values other than 0: the init system has to replace it
  // with one 0 per element.
  data.conditionData = {1, 1};
  RunSystem<ForceBufferConditionData_InitSystem>();
  EXPECT_EQ(data.conditionData, std::vector<int>(4, 0));
  // Freeing the buffer ends the tick for its elements; the cleanup then drops the data that was
  // sized to them.
  buffer.Free();
  RunSystem<ForceBufferConditionData_CleanupSystem>();
  EXPECT_TRUE(data.conditionData.empty());
}

}  // namespace
}  // namespace kestrune
