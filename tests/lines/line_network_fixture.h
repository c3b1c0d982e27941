/*
 * Builds small fluid line networks in code and steps them without a running frame loop. Tests
 * create lines below the shared root, join them through their graph nodes, then run one system or
 * a whole fluid pass and read the components back. The root must exist before a line is made
 * without a parent, so setup comes first.
 */
#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/files/resources.h"
#include "framework/frame_tick/physics_time.h"
#include "lines/base/line_lists.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/fluid/fluid_1d_line_simulation.h"
#include "lines/graph/graph_node.h"
#include "lines/simulation/line_simulation.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {

// A line network built by hand: a root carrying LineSimulation and Fluid1DLineSimulation, and
// lines below it whose points, lengths and cells the tests set directly.
class LineNetworkFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The time step is static and outlives the test, so TearDown sets it back to 0.
    PhysicsTime::dt = 0.02f;
    root = &Make("Network");
    network = &root->AddComponent<LineSimulation>();
    fluidRoot = &root->AddComponent<Fluid1DLineSimulation>();
    fluidRoot->simulationSettings = Settings({});
  }
  void TearDown() override {
    PhysicsTime::dt = 0;
    EngineFixture::TearDown();
  }

  static engine::AssetRef<Fluid1DSimulationSettingsAsset> Settings(const Fluid1DSimulationSettings& settings) {
    auto asset = std::make_shared<Fluid1DSimulationSettingsAsset>();
    asset->settings = settings;
    return {asset, "test settings"};
  }

  // A straight line of `points` points along x spread over `length`, its cells all `fill`.
  engine::GameObject& Line(const std::string& name, int points, float length, glm::vec2 fill = {20000, 0},
                           engine::GameObject* parent = nullptr) {
    engine::GameObject& line = engine::GameObject::Create(name, parent ? *parent : *root);
    LineLength& lengths = line.AddComponent<LineLength>();
    // Five points over length 8 lie at 0, 2, 4, 6 and 8; a single point gets 0, which avoids
    // dividing by zero.
    for (int i = 0; i < points; ++i)
      lengths.lengthsAlongLine.push_back(points > 1 ? length * static_cast<float>(i) / static_cast<float>(points - 1) : 0);
    lengths.length = points > 1 ? length : 0;
    Fluid1D& fluid = line.AddComponent<Fluid1D>();
    // One cell per gap between points, so five points give four cells. The guard also keeps zero
    // points from turning -1 into a huge unsigned count.
    const std::size_t cells = points > 1 ? static_cast<std::size_t>(points - 1) : 0;
    // All three buffers start with equal size and content.
    fluid.cell.assign(cells, fill);
    fluid.prevCell.assign(cells, fill);
    fluid.interpolatedCell.assign(cells, fill);
    fluid.length = lengths.length;
    line.AddComponent<LineSimulationItem>();
    line.AddComponent<GraphNode>();
    line.AddComponent<ChannelOpenState>();
    return line;
  }
  // One-way: only `from` records the connection, and it must already have a GraphNode.
  static void Link(engine::GameObject& from, engine::GameObject& to) {
    from.GetComponent<GraphNode>()->outputObjects.emplace_back(&to);
  }
  static Fluid1D& FluidOf(engine::GameObject& line) { return *line.GetComponent<Fluid1D>(); }
  static LineSimulationItem& ItemOf(engine::GameObject& line) { return *line.GetComponent<LineSimulationItem>(); }

  template <class System>
  static void Run() {
    // A new system for each call, so members of the system object carry nothing over to the next
    // run.
    System system;
    system.OnUpdate();
  }

  // The fluid pass of one physics tick, PhysicsSystems 79-88, with `step` in place of the
  // fluid's step system when one is given.
  template <class Step = Fluid1DSimulationGroup_SimulateStepSystem>
  void FluidPass() {
    Run<LineSimulation_FindLinesSys>();
    Run<GraphNode::Sys>();
    Run<Fluid1DFillLostPressureSys>();
    Run<Fluid1DSimulationGroup_SwapBuffersSys>();
    Run<Fluid1DSimulationGroup_PopulateSimulationData>();
    Run<LineSimulation_CreateSimulationGroupsSystem>();
    Run<LineSimulation_PrepareSimulationBuffersSys>();
    // A replacement step runs on the prepared buffers, and its results go through the same mix and
    // apply systems.
    Run<Step>();
    Run<LineSimulation_MixSiblingsSystem>();
    Run<LineSimulation_ApplySimulationsSystem>();
    Run<LineSimulation_CleanupSys>();
  }

  // Non-owning, and null until SetUp has run.
  engine::GameObject* root = nullptr;
  LineSimulation* network = nullptr;
  Fluid1DLineSimulation* fluidRoot = nullptr;
};

}  // namespace kestrune::testing
