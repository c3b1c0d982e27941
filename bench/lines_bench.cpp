// Both line simulation passes of one physics tick on a network of 50 lines of 200 cells (10
// chains of 5 lines, with a split and a merge between neighbouring chains): the fluid pass (graph,
// refill, swap, populate, groups, step, mixing, write-back, clean-up) and the second pass, whose
// populate and step stand in for the sideways physics (a state list of its own per line, simulation
// length 0, no step), on one worker thread and on all of them. The peer is the fluid step alone
// on the same cell count in packed chains. Reported: the tick's time, the peer's, their ratio and
// heap allocations per tick (goal: at most 1 ms on one thread, 0 allocations).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "bench/allocation_count.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/platform/jobs.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/update_system.h"
#include "lines/base/line_lists.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/fluid/fluid_1d_line_simulation.h"
#include "lines/graph/graph_node.h"
#include "lines/simulation/line_simulation.h"

using namespace kestrune;

namespace {

constexpr int kChains = 10;
constexpr int kLinesPerChain = 5;
constexpr int kCells = 200;
constexpr float kStep = 0.02f;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The sideways pass's lists, one pair per line, as its populate system would hand them.
std::map<const engine::GameObject*, std::pair<std::vector<glm::vec2>, std::vector<glm::vec2>>> g_sideways;

struct SidewaysPopulate : UpdateSystem {
  void OnUpdate() override {
    UpdateSystem::ForEach<LineSimulationItem>([](LineSimulationItem& item) {
      auto& [prev, curr] = g_sideways.find(&item.gameObject())->second;
      prev.swap(curr);
      item.sourceBuffer = &prev;
      item.targetBuffer = &curr;
      item.simulationLength = 0;
    });
  }
};
struct SidewaysStep : UpdateSystem {
  void OnUpdate() override {}
};

struct Network {
  engine::Scene& scene = engine::SceneManager::CreateScene("lines");
  std::vector<std::unique_ptr<UpdateSystem>> systems;

  template <class... S>
  void Add() {
    (systems.push_back(std::make_unique<S>()), ...);
  }

  Network() {
    scene.SetRunning(true);
    engine::GameObject& root = engine::GameObject::Create("Network", scene);
    root.AddComponent<LineSimulation>();
    auto settings = std::make_shared<Fluid1DSimulationSettingsAsset>();
    root.AddComponent<Fluid1DLineSimulation>().simulationSettings = {settings, "bench"};
    std::vector<std::vector<engine::GameObject*>> chains(kChains);
    for (int c = 0; c < kChains; ++c)
      for (int k = 0; k < kLinesPerChain; ++k) {
        engine::GameObject& line = engine::GameObject::Create("Line", root);
        LineLength& lengths = line.AddComponent<LineLength>();
        for (int i = 0; i <= kCells; ++i) lengths.lengthsAlongLine.push_back(0.1f * static_cast<float>(i));
        lengths.length = 0.1f * kCells;
        Fluid1D& fluid = line.AddComponent<Fluid1D>();
        fluid.cell.assign(kCells, {19000.0f + 100.0f * static_cast<float>(c), 0.5f});
        fluid.prevCell = fluid.interpolatedCell = fluid.cell;
        fluid.length = lengths.length;
        line.AddComponent<LineSimulationItem>();
        line.AddComponent<GraphNode>();
        line.AddComponent<ChannelOpenState>();
        g_sideways[&line] = {std::vector<glm::vec2>(kCells, {0.01f * static_cast<float>(k), 0}),
                             std::vector<glm::vec2>(kCells)};
        chains[c].push_back(&line);
      }
    for (int c = 0; c < kChains; ++c) {
      for (int k = 0; k + 1 < kLinesPerChain; ++k)
        chains[c][k]->GetComponent<GraphNode>()->outputObjects.emplace_back(chains[c][k + 1]);
      if (c % 2 == 0)  // a split at (c, 1), a merge at (c + 1, 2)
        chains[c][1]->GetComponent<GraphNode>()->outputObjects.emplace_back(chains[c + 1][2]);
    }
    Add<LineSimulation_FindLinesSys, GraphNode::Sys, Fluid1DFillLostPressureSys, Fluid1DSimulationGroup_SwapBuffersSys,
        Fluid1DSimulationGroup_PopulateSimulationData, LineSimulation_CreateSimulationGroupsSystem,
        LineSimulation_PrepareSimulationBuffersSys, Fluid1DSimulationGroup_SimulateStepSystem,
        LineSimulation_MixSiblingsSystem, LineSimulation_ApplySimulationsSystem, LineSimulation_CleanupSys,
        SidewaysPopulate, LineSimulation_CreateSimulationGroupsSystem, LineSimulation_PrepareSimulationBuffersSys,
        SidewaysStep, LineSimulation_MixSiblingsSystem, LineSimulation_ApplySimulationsSystem, LineSimulation_CleanupSys>();
  }
  ~Network() {
    engine::SceneManager::UnloadAll();
    g_sideways.clear();
  }
  void Tick() {
    for (auto& system : systems) system->OnUpdate();
  }
};

void LineNetwork50x200BothPasses(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  std::unique_ptr<engine::WorkerLimit> limit;
  if (threads > 0) limit = std::make_unique<engine::WorkerLimit>(threads);
  PhysicsTime::dt = kStep;
  Network network;
  for (int i = 0; i < 10; ++i) network.Tick();  // warm: lists and group buffers reach their size

  // The peer: the network's chains (45 pairs of lines, 10 lines alone) as packed arrays, stepped
  // with nothing around them.
  const Fluid1DSimulationSettings settings;
  std::vector<std::vector<glm::vec2>> chains(45, std::vector<glm::vec2>(2 * kCells, {19500, 0.5f}));
  chains.resize(55, std::vector<glm::vec2>(kCells, {19500, 0.5f}));
  std::vector<glm::vec2> scratch(2 * kCells);

  double tickTotal = 0, peerTotal = 0;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = bench::AllocationCount();
    auto t0 = std::chrono::steady_clock::now();
    network.Tick();
    auto t1 = std::chrono::steady_clock::now();
    allocations += bench::AllocationCount() - before;
    for (auto& chain : chains)
      Fluid1DSimulationGroup_SimulateStepSystem::Step(chain, scratch, 0.1f * static_cast<float>(chain.size()), settings,
                                                      kStep);
    auto t2 = std::chrono::steady_clock::now();
    tickTotal += Seconds(t1 - t0);
    peerTotal += Seconds(t2 - t1);
    state.SetIterationTime(Seconds(t1 - t0));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["tick_ms"] = 1000.0 * tickTotal / n;
  state.counters["peer_ms"] = 1000.0 * peerTotal / n;
  state.counters["tick_over_peer"] = peerTotal > 0 ? tickTotal / peerTotal : 0;
  state.counters["allocsPerTick"] = static_cast<double>(allocations) / n;
  PhysicsTime::dt = 0;
}
// Argument: worker threads (0: as many as the machine has).
BENCHMARK(LineNetwork50x200BothPasses)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
