/*
 * Checks the forces that act on bodies along a line, a push from either end and the drag of a
 * fluid, both of which work through the 1D buffer. The tests on the line fixture put bodies into
 * its group, copy their state into the buffer, run the force systems and compare the accelerations
 * that are written back. The second fixture loads scene files instead and expects unusable
 * settings to be refused with the name of the field.
 */
#include "physics/lines/force_buffer_1d_line_forces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene_file.h"
#include "framework/frame_tick/physics_time.h"
#include "lines/base/line_lists.h"
#include "lines/base/object_on_line.h"
#include "lines/fluid/fluid_1d_cell_at_position.h"
#include "lines/graph/graph_node.h"
#include "physics/bodies/physics_body_1d.h"
#include "physics/bodies/physics_body_1d_group.h"
#include "physics/forces/force_buffer_1d.h"
#include "physics/lines/physics_lines_systems.h"
#include "physics/physics_systems.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

// A line of length 40 with a 1D buffer on its group of bodies, read, pushed and written back.
class LineForces1D : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // A round step keeps the expected numbers simple: closing a speed gap of 2 in one step takes 2
    // / 0.5 = 4.
    PhysicsTime::dt = 0.5f;
    line = &Make("Line");
    line->AddComponent<LineLength>().length = 40;
    node = &line->AddComponent<GraphNode>();
    group = &line->AddComponent<PhysicsBody1DGroup>();
    line->AddComponent<ForceBuffer1D>();
  }
  void TearDown() override {
    // dt is static and outlives the fixture, so a value left here would carry over into later
    // tests.
    PhysicsTime::dt = 0;
    EngineFixture::TearDown();
  }
  // Makes a body with both companions the forces look for, its line and its fluid cell, and enters
  // it in the group, through which the passes reach it. The cell keeps its defaults until a test
  // fills it.
  PhysicsBody1D& Body(float position, float velocity = 0) {
    engine::GameObject& object = Make("Body");
    object.AddComponent<ObjectOnLine>().lineObject = line;
    object.AddComponent<Fluid1DCellAtPosition>();
    auto& body = object.AddComponent<PhysicsBody1D>();
    body.position = position;
    body.velocity = velocity;
    group->objects.emplace_back(&body);
    return body;
  }
  template <class Sys>
  void Pass() {
    // The force has to run between these two: the first fills the buffer it adds to, the last
    // turns the sum into each body's acceleration.
    ForceBuffer1D::StateToNativeSystem().OnUpdate();
    Sys().OnUpdate();
    ForceBuffer1D::NativeToStateSystem().OnUpdate();
  }

  engine::GameObject* line = nullptr;
  GraphNode* node = nullptr;
  PhysicsBody1DGroup* group = nullptr;
};

// Start: offset 2, fade 4, force 10 (full at or before 2, none from 6). End: offset -5, fade 10,
// force -20 (e = 35: none up to 25, full from 35).
TEST_F(LineForces1D, LinePushesWeighByTheDistanceFromAClosedEnd) {
  auto& push = line->AddComponent<ForceBuffer1DForce_LinePush>();
  // The values stand in the order fade, force, offset.
  push.startSettings = {4, 10, 2};
  push.endSettings = {10, -20, -5};
  struct Case {
    float position;
    bool openInput, openOutput;
    float acceleration;
  };
  // At 4 the start push is half faded: (6 - 4) / 4 x 10 = 5. At 30 the end push is halfway up: (30
  // - 25) / 10 x -20 = -10. Bodies beyond the ends, at -3 and 50, get the full force and no more.
  // An open end pushes nothing, so 4 and 50 drop to 0 there.
  const Case cases[] = {
      {2, false, false, 10},  {-3, false, false, 10}, {4, false, false, 5},    {6, false, false, 0},
      {4, true, false, 0},    {25, false, false, 0},  {30, false, false, -10}, {35, false, false, -20},
      {50, false, false, -20}, {50, false, true, 0},
  };
  engine::GameObject& neighbour = Make("Neighbour");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    // Bodies of earlier cases still exist, but outside the group they take no part in this pass.
    group->objects.clear();
    node->openInputObjects.clear();
    node->openOutputObjects.clear();
    // One connected object is enough to open an end.
    if (c.openInput) node->openInputObjects.emplace_back(&neighbour);
    if (c.openOutput) node->openOutputObjects.emplace_back(&neighbour);
    PhysicsBody1D& body = Body(c.position);
    Pass<ForceBuffer1DForce_LinePush::Sys>();
    EXPECT_FLOAT_EQ(body.acceleration, c.acceleration);
  }
}

TEST_F(LineForces1D, TheFluidDragGivesABodyTheFluidsSpeedWithinOneTick) {
  line->AddComponent<ForceBuffer1DForce_FluidForce>();
  PhysicsBody1D& atRest = Body(3);
  atRest.GetComponent<Fluid1DCellAtPosition>()->cell = {20000, 2};
  PhysicsBody1D& withIt = Body(5, 2);
  withIt.GetComponent<Fluid1DCellAtPosition>()->cell = {20000, 2};
  Pass<ForceBuffer1DForce_FluidForce::Sys>();
  // The drag closes the gap to the fluid's speed in exactly one step: (2 - 0) / 0.5 = 4. More
  // would carry the body past the fluid. The second body already moves at 2, so its gap and its
  // force are 0.
  EXPECT_FLOAT_EQ(atRest.acceleration, 4);  // 2 / dt
  EXPECT_FLOAT_EQ(withIt.acceleration, 0);
}

// The drifter has no fluid cell and no line: it gets no force and is reported, after the body
// beside it got its drag and its push.
TEST_F(LineForces1D, ABodyWithoutItsCompanionsIsReportedAndTheOthersStillGetTheirForce) {
  line->AddComponent<ForceBuffer1DForce_FluidForce>();
  line->AddComponent<ForceBuffer1DForce_LinePush>();  // +10 at the start, fade 10
  engine::GameObject& drifter = Make("Drifter");
  drifter.AddComponent<ObjectOnLine>();
  // The drifter enters the group first, so a system that stopped at it would never reach the good
  // body.
  group->objects.emplace_back(&drifter.AddComponent<PhysicsBody1D>());
  PhysicsBody1D& good = Body(5);
  good.GetComponent<Fluid1DCellAtPosition>()->cell = {20000, 2};
  // Written out instead of using Pass, because both forces have to add to the same buffer between
  // one read and one write, and each of them throws on the way.
  ForceBuffer1D::StateToNativeSystem().OnUpdate();
  // The plus turns each lambda into a plain function pointer, which gives the two a common type to
  // loop over.
  for (auto run : {+[] { ForceBuffer1DForce_FluidForce::Sys().OnUpdate(); },
                   +[] { ForceBuffer1DForce_LinePush::Sys().OnUpdate(); }}) {
    try {
      run();
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("the body 'Drifter' needs"), std::string::npos) << e.what();
    }
  }
  ForceBuffer1D::NativeToStateSystem().OnUpdate();
  // The start push fades over 10 from the end of the line, so at 5 it gives (10 - 5) / 10 x 10 =
  // 5. The total of 9 shows that the forces add up.
  EXPECT_FLOAT_EQ(good.acceleration, 4 + 5);  // drag 2 / dt, and half the start push
  EXPECT_FLOAT_EQ(group->objects[0]->acceleration, 0);
}

class LineForces1DFile : public testing::SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    // The component types have to be known before a load, so that a refusal concerns the field in
    // the row and not the type.
    RegisterPhysicsComponents();
    RegisterPhysicsLinesComponents();
  }
};

TEST_F(LineForces1DFile, RefusesAPushThatCannotFadeAndHugeMultipliers) {
  // Each row pairs a component with the field its error has to name. A fade of 0 or less leaves no
  // distance to fade over. 1e30 still fits in a float, so it is refused for its size and not for
  // overflowing. NaN is given as a string because JSON has no number for it.
  const testing::Refusal<> cases[] = {
      {R"({"type": "ForceBuffer1DForce_LinePush", "startSettings": {"fade": 0}})", "fade"},
      {R"({"type": "ForceBuffer1DForce_LinePush", "endSettings": {"fade": -1}})", "fade"},
      {R"({"type": "ForceBuffer1DForce_LinePush", "endSettings": {"force": 1e30}})", "force"},
      {R"({"type": "ForceBuffer1DForce_FluidForce", "forceMultiplier": 1e30})", "forceMultiplier"},
      {R"({"type": "Velocity1DSound", "velocityRange": {"min": 0, "max": "NaN"}})", "velocityRange"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    Write(std::string(R"({"objects": [{"name": "A", "components": [)") + component + "]}]}", "scenes/push.json");
    engine::SceneFile::Load("scenes/push.json");
  });
}

}  // namespace
}  // namespace kestrune
