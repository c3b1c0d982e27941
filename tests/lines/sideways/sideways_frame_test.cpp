#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/update_system.h"
#include "lines/base/line_lists.h"
#include "lines/base/lines_base_systems.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/fluid/fluid_1d_line_simulation.h"
#include "lines/graph/graph_node.h"
#include "lines/lines_systems.h"
#include "lines/shape/line_normal_reset.h"
#include "lines/sideways/line_normal_physics.h"
#include "lines/sideways/line_normal_simulation.h"
#include "lines/simulation/line_simulation.h"
#include "tests/support/systems_fixture.h"

namespace kestrune::testing {
namespace {

// The sideways physics in the frame and physics groups at their positions, on a network of two
// straight lines along x joined end to start.
class SidewaysFrame : public SystemsFixture {
 protected:
  void SetUp() override {
    SystemsFixture::SetUp();
    StartSystems([](SystemRegistry& registry) {
      RegisterLinesBaseSystems(registry);
      RegisterLinesSystems(registry);
    });
    root = &Make("Network");
    root->AddComponent<LineSimulation>();
    auto fluid = std::make_shared<Fluid1DSimulationSettingsAsset>();
    root->AddComponent<Fluid1DLineSimulation>().simulationSettings = {fluid, "fluid"};
    auto sideways = std::make_shared<NormalPhysicsLineSimulationSettingsAsset>();
    root->AddComponent<LineNormalSimulation>().settingsAsset = {sideways, "sideways"};
    a = &StraightLine("A", 0);
    b = &StraightLine("B", 3);
    a->GetComponent<GraphNode>()->outputObjects.emplace_back(b);
  }
  void TearDown() override {
    PhysicsTime::dt = 0;
    SystemsFixture::TearDown();
  }

  // Four points from x = `from`, one unit apart, at y = 0.
  engine::GameObject& StraightLine(const char* name, float from) {
    engine::GameObject& line = engine::GameObject::Create(name, *root);
    auto& positions = line.AddComponent<LinePositions>().positions;
    auto& length = line.AddComponent<LineLength>();
    for (int i = 0; i < 4; ++i) {
      positions.emplace_back(from + static_cast<float>(i), 0, 0);
      length.lengthsAlongLine.push_back(static_cast<float>(i));
    }
    length.length = 3;
    line.AddComponent<LineTangents>().tangents.assign(4, glm::vec3(1, 0, 0));
    line.AddComponent<LineNormalOffsets>();
    line.AddComponent<LineNormalReset>();
    line.AddComponent<LineNormalPhysics>();
    line.AddComponent<Fluid1D>();
    line.AddComponent<Fluid1DSizeFromLine>();
    line.AddComponent<LineSimulationItem>();
    line.AddComponent<GraphNode>();
    line.AddComponent<ChannelOpenState>();
    return line;
  }
  static LineNormalPhysics& SwayOf(engine::GameObject* line) { return *line->GetComponent<LineNormalPhysics>(); }
  void RunGroup(const char* name) { dynamic_cast<IUpdatableSystem&>(pool_->GetOrCreateSystem(name)).OnUpdate(); }

  engine::GameObject* root = nullptr;
  engine::GameObject* a = nullptr;
  engine::GameObject* b = nullptr;
};

// A frame sizes the states, adds the sway to the offsets (the end of A following the start of B)
// and moves the points along their normals (-y here); a physics tick steps the states.
TEST_F(SidewaysFrame, TheSwayMovesThePointsAndThePhysicsTickStepsIt) {
  engine::LogCapture log;
  RunFrames(1);
  ASSERT_EQ(SwayOf(a).currState.size(), 3u);
  for (engine::GameObject* line : {a, b}) {
    SwayOf(line).prevState = SwayOf(line).currState = {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
    SwayOf(line).currState[0].x = line == b ? 0.25f : 0.5f;
    SwayOf(line).prevState = SwayOf(line).currState;
  }
  RunFrames(1);
  EXPECT_EQ(a->GetComponent<LineNormalOffsets>()->normalOffsets, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.25f}));
  EXPECT_EQ(b->GetComponent<LineNormalOffsets>()->normalOffsets, (std::vector<float>{0.25f, 0.5f, 0.5f, 0.5f}));
  for (const glm::vec3& p : a->GetComponent<LinePositions>()->positions) EXPECT_FLOAT_EQ(p.y, p.x < 3 ? -0.5f : -0.25f);

  // An even sway of 0.5 in the middle of the chain feels only the spring to zero:
  // v' = e^-0.2 x 0.02 x -50, x' = 0.5 + 0.02 v'.
  PhysicsTime::dt = 0.02f;
  RunGroup("PhysicsSystems");
  EXPECT_NEAR(SwayOf(a).currState[1].x, 0.4836254f, 1e-6f);
  EXPECT_NEAR(SwayOf(a).currState[1].y, -0.8187308f, 1e-5f);
  EXPECT_EQ(SwayOf(a).prevState[1], glm::vec2(0.5f, 0));
  // Across the junction the end of A feels the lower start of B.
  EXPECT_LT(SwayOf(a).currState[2].y, SwayOf(a).currState[1].y);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Texts(engine::LogLevel::Error).empty()
                                                           ? ""
                                                           : log.Texts(engine::LogLevel::Error).front());
}

}  // namespace
}  // namespace kestrune::testing
