// The music mechanics per tick against the Box2D world step of the same number of bodies (the
// goal: the game's own work at most a quarter of the step, with no allocation per tick).
// - SingWaveThrough2000Kids: a linear sing wave runs through 2,000 kids; each tick its due
//   entries are applied, and a new wave starts as soon as the last one has emptied.
// - SingerClusters500: 500 kids, every other one singing, in a loose crowd, clustered every tick.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/allocation_count.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/loop/clock.h"
#include "engine/loop/engine_reset.h"
#include "mechanics/interactions/mechanics_systems.h"
#include "mechanics/interactions/singing/singer.h"
#include "mechanics/interactions/singing/singer_clusters.h"
#include "mechanics/interactions/waves/wave_component.h"
#include "mechanics/interactions/waves/wave_reactions.h"

namespace kestrune {
namespace {

// Bare Box2D: n dynamic circles spread over a field, stepped once per tick.
struct BareWorld {
  explicit BareWorld(int n) : world(b2Vec2(0, 0)) {
    b2CircleShape circle;
    circle.m_radius = 0.3f;
    for (int i = 0; i < n; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(static_cast<float>(i % 50), static_cast<float>(i / 50));
      def.linearVelocity.Set(0.3f, 0.1f);
      world.CreateBody(&def)->CreateFixture(&circle, 1);
    }
  }
  double StepSeconds() {
    const auto start = std::chrono::steady_clock::now();
    world.Step(0.02f, 8, 3);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  b2World world;
};

engine::Scene& StartScene() {
  engine::ResetEngine();
  RegisterMechanicsComponents();
  engine::Scene& scene = engine::SceneManager::CreateScene("bench");
  scene.SetRunning(true);
  return scene;
}

void Report(benchmark::State& state, long long allocations, double peerSeconds, long long ticks) {
  state.counters["allocs_per_tick"] = static_cast<double>(allocations) / static_cast<double>(ticks);
  state.counters["box2d_step_us"] = 1e6 * peerSeconds / static_cast<double>(ticks);
}

void SingWaveThrough2000Kids(benchmark::State& state) {
  constexpr int kKids = 2000;
  engine::Scene& scene = StartScene();
  engine::GameObject& crowd = engine::GameObject::Create("Crowd", scene);
  for (int i = 0; i < kKids; ++i) {
    engine::GameObject& kid = engine::GameObject::Create("Kid", crowd);
    kid.transform().SetPosition({static_cast<float>(i % 50), static_cast<float>(i / 50), 0});
    kid.AddComponent<Singer>();
  }
  engine::GameObject& waveObject = engine::GameObject::Create("Wave", scene);
  auto& wave = waveObject.AddComponent<WaveComponent>();
  waveObject.AddComponent<WaveDelayLinear>().speed = 50;  // one pass over the 50-wide crowd in a second
  waveObject.AddComponent<Wave_Sing>();
  Wave_Sing::Sys sing;
  BareWorld peer(kKids);
  auto tick = [&] {
    engine::Clock::BeginFrame(1.0 / 60);
    if (wave.actionWaveData.empty()) WaveUtils::CreateWave(wave, crowd, {0, 0}, 0);
    sing.OnUpdate();
  };
  for (int i = 0; i < 200; ++i) tick();  // warm: the wave's lists at their largest
  const long long before = bench::AllocationCount();
  double peerSeconds = 0;
  long long ticks = 0;
  for (auto _ : state) {
    tick();
    state.PauseTiming();
    peerSeconds += peer.StepSeconds();
    state.ResumeTiming();
    ++ticks;
  }
  Report(state, bench::AllocationCount() - before, peerSeconds, ticks);
  engine::ResetEngine();
}
BENCHMARK(SingWaveThrough2000Kids)->Unit(benchmark::kMicrosecond);

void SingerClusters500(benchmark::State& state) {
  constexpr int kKids = 500;
  engine::Scene& scene = StartScene();
  engine::GameObject& pond = engine::GameObject::Create("Pond", scene);
  auto& collection = pond.AddComponent<ClusterCollection>();
  pond.AddComponent<ClusterSettings>().dist = 1.2f;
  pond.AddComponent<ChildrenToClusterCollection>();
  pond.AddComponent<SingToClusterMemberEnabled>();
  for (int i = 0; i < kKids; ++i) {
    engine::GameObject& kid = engine::GameObject::Create("Kid", pond);
    kid.transform().SetPosition({static_cast<float>(i % 25), static_cast<float>(i / 25), 0});
    kid.AddComponent<ClusterMember>();
    kid.AddComponent<Singer>().isSinging = i % 2 == 0;
  }
  ChildrenToClusterCollection::Sys children;
  SingToClusterMemberEnabled::Sys enabled;
  GenerateClustersSystem clusters;
  BareWorld peer(kKids);
  auto tick = [&] {
    children.OnUpdate();
    enabled.OnUpdate();
    clusters.OnUpdate();
  };
  for (int i = 0; i < 20; ++i) tick();
  const long long before = bench::AllocationCount();
  double peerSeconds = 0;
  long long ticks = 0;
  for (auto _ : state) {
    tick();
    state.PauseTiming();
    peerSeconds += peer.StepSeconds();
    state.ResumeTiming();
    ++ticks;
  }
  benchmark::DoNotOptimize(collection.clusters.size());
  Report(state, bench::AllocationCount() - before, peerSeconds, ticks);
  engine::ResetEngine();
}
BENCHMARK(SingerClusters500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrune

BENCHMARK_MAIN();
