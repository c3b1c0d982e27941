/*
 * Drives the spring components by calling their systems by hand, with the shared PhysicsTime
 * statics pinned so that a step is 0.02 s. Data runs from a target object into the spring's
 * targetPos, through the simulation into a current and a previous state, and from a blend of those
 * two into the object's transform. The systems therefore have to run in that order: target,
 * simulate, interpolate.
 */
#include <gtest/gtest.h>

#include "engine/core/objects/game_object.h"
#include "framework/frame_tick/physics_time.h"
#include "physics/springs/spring_components.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class SpringComponents : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    PhysicsTime::dt = 0.02f;
    PhysicsTime::fixedTime = 0;
  }
  static glm::vec3 At(const engine::GameObject& object) { return object.transform().position(); }
};

TEST_F(SpringComponents, SimulatedSpringSettlesOnItsTargetObjectAndTheObjectFollowsBetweenSteps) {
  engine::GameObject& goal = Make("Goal");
  goal.transform().SetPosition({3, -2, 5});
  engine::GameObject& glider = Make("Glider");
  glider.AddComponent<Spring2DTarget>().targetObject = &goal;
  auto& state = glider.AddComponent<SpringState2DComponent>();
  glider.AddComponent<SpringSettingsComponent>().springSettings = {100, 1};
  glider.AddComponent<SpringStateSimulate>();
  glider.AddComponent<InterpolateSpring2DPos>();
  Spring2DTarget::Sys target;
  SpringStateSimulate2DSys simulate;
  // The target system goes first so that even the first step pulls toward (3, -2). 300 steps of
  // 0.02 s make 6 s, ample for a critically damped spring of stiffness 100.
  for (int i = 0; i < 300; ++i) {
    target.OnUpdate();
    simulate.OnUpdate();
  }
  EXPECT_EQ(state.springState.targetPos, glm::vec2(3, -2));
  EXPECT_NEAR(state.springState.position().x, 3, 1e-4f);
  EXPECT_NEAR(state.springState.position().y, -2, 1e-4f);

  // Between the last two states by the physics interpolation factor, at z 0.
  state.springState.prevState.position = {0, 0};
  state.springState.state.position = {2, 4};
  // The factor comes to 0.5, so the object must land at (2 x 0.5, 4 x 0.5) = (1, 2).
  PhysicsTime::fixedTime = -0.01f;  // game time half-way through the step
  InterpolateSpring2DPos::Sys interpolate;
  interpolate.OnUpdate();
  const float lerp = PhysicsTime::interpolationLerp();
  ASSERT_FLOAT_EQ(lerp, 0.5f);
  EXPECT_NEAR(At(glider).x, 2 * lerp, 1e-5f);
  EXPECT_NEAR(At(glider).y, 4 * lerp, 1e-5f);
  EXPECT_EQ(At(glider).z, 0);
}

TEST_F(SpringComponents, SimulateNeedsItsSettingsAndSkipsAnObjectWithoutState) {
  engine::GameObject& bare = Make("Bare");
  bare.AddComponent<SpringStateSimulate>();
  SpringStateSimulate2DSys simulate;
  EXPECT_NO_THROW(simulate.OnUpdate());
  bare.AddComponent<SpringState2DComponent>();
  // Caught by hand rather than with EXPECT_THROW because the message must also name the absent
  // component.
  try {
    simulate.OnUpdate();
    FAIL() << "no error without settings";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("SpringSettingsComponent"), std::string::npos) << e.what();
  }
}

TEST_F(SpringComponents, OneDimensionalSpringFollowsTheTargetOthersSet) {
  auto& spring = Make("Zoom").AddComponent<Spring1DComponent>();
  spring.springState.targetPos = 2;
  Spring1DComponent::PhysicsSys sys;
  // No settings are assigned, so the component's defaults must damp well enough to settle within
  // 400 steps.
  for (int i = 0; i < 400; ++i) sys.OnUpdate();
  EXPECT_NEAR(spring.springState.state.position, 2, 1e-3f);
}

TEST_F(SpringComponents, SpringToTargetPositionMovesLocallyOrInTheWorldAndFlattensZ) {
  engine::GameObject& parent = Make("Parent");
  parent.transform().SetPosition({10, 0, 0});
  struct Case {
    bool isLocal;
    glm::vec3 expected;
  };
  // The parent stands at x 10, so the same target (1, 2) means world x 11 when local and 1 when
  // not. The child starts at z 4, which both modes must bring to 0.
  for (const Case& c : {Case{true, {11, 2, 0}}, Case{false, {1, 2, 0}}}) {
    engine::GameObject& child = engine::GameObject::Create("Child", parent);
    child.transform().SetLocalPosition({0, 0, 4});
    auto& glide = child.AddComponent<SpringToTargetPosition>();
    glide.isLocal = c.isLocal;
    glide.targetPosition = {1, 2};
    SpringToTargetPositionSystem_LateFrameTick sys;
    for (int i = 0; i < 2000; ++i) sys.OnUpdateInstance(glide);
    EXPECT_NEAR(At(child).x, c.expected.x, 1e-3f) << "isLocal " << c.isLocal;
    EXPECT_NEAR(At(child).y, c.expected.y, 1e-3f) << "isLocal " << c.isLocal;
    EXPECT_EQ(At(child).z, 0) << "isLocal " << c.isLocal;
  }
}

}  // namespace
}  // namespace kestrune
