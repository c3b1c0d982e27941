/*
 * Checks the one-dimensional force pass over a group of bodies by running its systems by hand.
 * Each step builds on the one before: the read copies positions and velocities into the buffers,
 * the force systems add to the buffers, and the write-back adds the sums to the accelerations of
 * the bodies. The systems are given no object and find their components themselves, so whatever a
 * test has created takes part in its later steps too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/frame_tick/physics_time.h"
#include "physics/bodies/physics_body_1d.h"
#include "physics/bodies/physics_body_1d_group.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_buffer_1d.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

// A group of bodies filled by hand, as the group rebuild leaves it, and the buffer pass over it:
// read, the forces, write back.
class ForceBuffer1DPass : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // A half is exact in binary, so a speed gap of 3 gives exactly 3 / 0.5 = 6.
    PhysicsTime::dt = 0.5f;
  }
  void TearDown() override {
    // dt is static and would otherwise keep its 0.5 for tests that run later in the same process.
    PhysicsTime::dt = 0;
    EngineFixture::TearDown();
  }
  // The order of the calls is the order of the group, and the buffer's lists follow it index by
  // index.
  PhysicsBody1D& Body(PhysicsBody1DGroup& group, float position, float velocity) {
    auto& body = Make("Body").AddComponent<PhysicsBody1D>();
    body.position = position;
    body.velocity = velocity;
    group.objects.emplace_back(&body);
    return body;
  }
  void Pass() {
    ForceBuffer1D::StateToNativeSystem().OnUpdate();
    ForceBuffer1DForce_ForceToTargetSpeed::Sys().OnUpdate();
    ForceBuffer1DForce_ConstantForce::Sys().OnUpdate();
    ForceBuffer1D::NativeToStateSystem().OnUpdate();
  }
};

TEST_F(ForceBuffer1DPass, ReadsTheGroupAndAddsTheTargetSpeedDrive) {
  engine::GameObject& line = Make("Line");
  auto& group = line.AddComponent<PhysicsBody1DGroup>();
  PhysicsBody1D& atRest = Body(group, 1, 0);
  PhysicsBody1D& atSpeed = Body(group, 2, 3);
  auto& buffer = line.AddComponent<ForceBuffer1D>();
  line.AddComponent<ForceBuffer1DForce_ForceToTargetSpeed>();  // target 3, force 1
  ForceBuffer1D::StateToNativeSystem().OnUpdate();
  EXPECT_EQ(buffer.tempPositions, (std::vector<float>{1, 2}));
  EXPECT_EQ(buffer.tempVelocities, (std::vector<float>{0, 3}));
  ForceBuffer1DForce_ForceToTargetSpeed::Sys().OnUpdate();
  ForceBuffer1D::NativeToStateSystem().OnUpdate();
  EXPECT_FLOAT_EQ(atRest.acceleration, 6);  // (3 - 0) / 0.5
  EXPECT_FLOAT_EQ(atSpeed.acceleration, 0);
  // The write-back hands over an acceleration and nothing else: position and velocity still hold
  // what Body gave them.
  EXPECT_FLOAT_EQ(atRest.position, 1);
  EXPECT_FLOAT_EQ(atRest.velocity, 0);
}

// One buffer on the line, one on another object aimed at the line: both forces arrive, on top
// of what the body already carried.
TEST_F(ForceBuffer1DPass, TwoBuffersOnTheSameBodiesAddTheirForces) {
  engine::GameObject& line = Make("Line");
  auto& group = line.AddComponent<PhysicsBody1DGroup>();
  PhysicsBody1D& body = Body(group, 0, 0);
  body.acceleration = 1;
  line.AddComponent<ForceBuffer1D>();
  line.AddComponent<ForceBuffer1DForce_ConstantForce>().force = 2;
  engine::GameObject& other = Make("Other");
  other.AddComponent<ForceBufferTarget>().targetGroupObject = &line;
  other.AddComponent<ForceBuffer1D>();
  other.AddComponent<ForceBuffer1DForce_ConstantForce>().force = 3;
  // The starting 1, the 2 from the line's own buffer and the 3 from the aimed one make 6. A
  // write-back that assigned instead of adding would lose the 1 and one of the forces.
  Pass();
  EXPECT_FLOAT_EQ(body.acceleration, 6);
}

TEST_F(ForceBuffer1DPass, AnEmptyGroupGivesEmptyListsAndABufferWithoutAGroupIsReportedAfterTheOthers) {
  engine::GameObject& empty = Make("Empty");
  empty.AddComponent<PhysicsBody1DGroup>();
  auto& buffer = empty.AddComponent<ForceBuffer1D>();
  empty.AddComponent<ForceBuffer1DForce_ConstantForce>().force = 2;
  // Nothing is caught here, so an empty group has to get through the whole pass without throwing.
  Pass();
  EXPECT_EQ(buffer.length(), 0);
  // A buffer without a group, listed before a good one: reported, and the good one still works.
  Make("Lonely").AddComponent<ForceBuffer1D>();
  engine::GameObject& line = Make("Line");
  PhysicsBody1D& body = Body(line.AddComponent<PhysicsBody1DGroup>(), 0, 0);
  line.AddComponent<ForceBuffer1D>();
  line.AddComponent<ForceBuffer1DForce_ConstantForce>().force = 2;
  // Each step runs in its own try block, so a throw from the read does not keep the force step and
  // the write-back from running. The unary plus turns each lambda into a plain function pointer,
  // which gives the list a single element type.
  for (auto run : {+[] { ForceBuffer1D::StateToNativeSystem().OnUpdate(); },
                   +[] { ForceBuffer1DForce_ConstantForce::Sys().OnUpdate(); },
                   +[] { ForceBuffer1D::NativeToStateSystem().OnUpdate(); }}) {
    try {
      run();
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("ForceBuffer1D on 'Lonely'"), std::string::npos) << e.what();
    }
  }
  EXPECT_FLOAT_EQ(body.acceleration, 2);
}

}  // namespace
}  // namespace kestrune
