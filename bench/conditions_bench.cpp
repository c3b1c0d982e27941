// One frame's condition pipeline over 2,000 nodes on one core, against a packed loop that
// computes the same bools from plain arrays. The nodes: 500 compares of a counter, 250 of them
// latched and 250 inverted; 500 changes of a counter; 250 delays; 250 groups of four sources;
// 250 float consumers and 250 scene-finished consumers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/allocation_count.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/loop/engine_reset.h"
#include "framework/system/system_registry.h"
#include "framework/system/systems_pool.h"
#include "framework/system/update_system.h"
#include "logic/conditions/bool_filters.h"
#include "logic/conditions/condition_compare.h"
#include "logic/conditions/condition_consumers.h"
#include "logic/conditions/condition_objects.h"
#include "logic/conditions/conditions_systems.h"
#include "logic/conditions/gameplay_condition_group.h"
#include "scenes/values/bool_value.h"
#include "scenes/values/float_value.h"
#include "scenes/values/int_value.h"
#include "scenes/values/scene_finished_state.h"

namespace kestrune {
namespace {

// Builds a scene of linked condition objects, drives it one frame at a time by changing a single
// counter, and reports the frame time next to the time of a plain-array version. Nodes wires the
// stages together in dependency order, and Peer repeats their logic over vectors.
// ConditionPipeline sets up the engine and the systems pool, warms the scene up, then in each
// iteration runs our frame timed and the peer's with the benchmark clock paused. The peer's cost
// and the allocations per frame come out as counters.
constexpr int kCompares = 500, kChanges = 500, kDelays = 250, kGroups = 250, kConsumers = 250;

// Creation order matters: each later stage stores pointers to objects of an earlier one, so the
// counter comes first, then compares, then groups, then consumers.
struct Nodes {
  explicit Nodes(engine::Scene& scene) {
    auto make = [&scene](const char* name) -> engine::GameObject& {
      engine::GameObject& o = engine::GameObject::Create(name, scene);
      o.AddComponent<BoolValue>();
      return o;
    };
    counter = &engine::GameObject::Create("Counter", scene).AddComponent<IntValue>();
    for (int i = 0; i < kCompares; ++i) {
      engine::GameObject& o = make("Compare");
      auto& c = o.AddComponent<Condition_CompareIntValue>();
      c.value1Source = &counter->gameObject();
      // Thresholds cycle through 0 to 6 while the counter runs 0 to 8, so the comparisons keep
      // changing from frame to frame.
      c.value2 = static_cast<float>(i % 7);
      if (i % 2) o.AddComponent<BoolValueLatch>();
      else o.AddComponent<BoolValueInverter>();
      compares.push_back(&o);
    }
    for (int i = 0; i < kChanges; ++i) make("Changed").AddComponent<Condition_IntValueChanged>().sourceObject = &counter->gameObject();
    for (int i = 0; i < kDelays; ++i) {
      auto& d = make("Delayed").AddComponent<BoolValueDelayed>();
      // Indexes compares directly, so kDelays must not exceed kCompares.
      d.sourceObject = compares[i];
      d.delay = 0.05f;
    }
    for (int i = 0; i < kGroups; ++i) {
      engine::GameObject& o = make("Group");
      auto& g = o.AddComponent<GameplayConditionGroup>();
      // Consecutive groups take consecutive fours and wrap: group 124 reads compares 496 to 499
      // and group 125 starts again at 0, so every compare feeds two groups.
      for (int s = 0; s < 4; ++s) g.sources.emplace_back(compares[(i * 4 + s) % kCompares]);
      groups.push_back(&o);
    }
    for (int i = 0; i < kConsumers; ++i) {
      engine::GameObject& f = engine::GameObject::Create("Float", scene);
      f.AddComponent<FloatValue>();
      // Consumer i reads group i, which requires kConsumers to be no larger than kGroups.
      f.AddComponent<GameplayConditionToFloat>().boolObject = groups[i];
      engine::GameObject& s = engine::GameObject::Create("Scene", scene);
      s.AddComponent<SceneFinishedState>();
      s.AddComponent<GameplayConditionToSceneFinished>().source = groups[i];
    }
  }
  IntValue* counter = nullptr;
  std::vector<engine::GameObject*> compares, groups;
};

// The same bools from packed arrays: compare, latch or invert, change, delay, groups, consumers.
struct Peer {
  std::vector<float> thresholds = std::vector<float>(kCompares);
  std::vector<char> compare = std::vector<char>(kCompares), latched = std::vector<char>(kCompares);
  std::vector<int> lastCount = std::vector<int>(kChanges);
  std::vector<char> changed = std::vector<char>(kChanges), delayed = std::vector<char>(kDelays);
  std::vector<float> active = std::vector<float>(kDelays), floats = std::vector<float>(kConsumers);
  std::vector<char> group = std::vector<char>(kGroups), finished = std::vector<char>(kConsumers);
  Peer() {
    for (int i = 0; i < kCompares; ++i) thresholds[i] = static_cast<float>(i % 7);
  }
  void Run(int n, float dt) {
    for (int i = 0; i < kCompares; ++i) {
      bool b = static_cast<float>(n) > thresholds[i];
      // Odd entries latch and even ones invert, matching the split in Nodes. A latched entry stays
      // true once its threshold has been passed.
      if (i % 2) {
        b = b || latched[i];
        latched[i] = b;
      } else {
        b = !b;
      }
      compare[i] = b;
    }
    for (int i = 0; i < kChanges; ++i) {
      changed[i] = n != lastCount[i];
      lastCount[i] = n;
    }
    for (int i = 0; i < kDelays; ++i) {
      // One false frame drops the accumulated time to zero. Compare 0 is true just at n = 0, so it
      // reaches 1/60 s and resets; compare 6 holds for n = 0 to 6, about 0.117 s, and passes the
      // delay.
      active[i] = compare[i] ? active[i] + dt : 0;
      delayed[i] = active[i] > 0.05f;
    }
    for (int i = 0; i < kGroups; ++i) {
      bool all = true;
      // Group 0 mixes inverted thresholds 0 and 2 with latched 1 and 3, so it is true at n = 0
      // once some earlier frame had n of at least 4.
      for (int s = 0; s < 4; ++s) all = all && compare[(i * 4 + s) % kCompares];
      group[i] = all;
    }
    for (int i = 0; i < kConsumers; ++i) {
      floats[i] = group[i] ? 1.0f : 0.0f;
      // Sticky: a finished flag never goes back to false.
      finished[i] = finished[i] || group[i];
    }
  }
};

void ConditionPipeline(benchmark::State& state) {
  engine::ResetEngine();
  RegisterConditionsComponents();
  SystemRegistry registry;
  RegisterConditionsSystems(registry);
  SystemsPool pool(registry);
  SystemsPool::active = &pool;
  // The reference cast throws std::bad_cast if the system doesn't implement IUpdatableSystem,
  // rather than yielding null.
  auto& frame = dynamic_cast<IUpdatableSystem&>(pool.GetOrCreateSystem("UpdateSystems"));
  engine::Scene& scene = engine::SceneManager::CreateScene("bench");
  scene.SetRunning(true);
  Nodes nodes(scene);
  Peer peer;
  int n = 0;
  for (int i = 0; i < 100; ++i, ++n) {  // warm: every list at its largest
    nodes.counter->value = n % 9;
    frame.OnUpdate();
  }
  // Read after the warm-up so that setup and list growth stay out of the per-frame figure.
  const long long before = bench::AllocationCount();
  double peerSeconds = 0;
  long long frames = 0;
  for (auto _ : state) {
    // n carries on from the warm-up, so the counter's cycle isn't restarted.
    nodes.counter->value = n % 9;
    frame.OnUpdate();
    state.PauseTiming();
    const auto start = std::chrono::steady_clock::now();
    peer.Run(n % 9, 1.0f / 60);
    peerSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Keeps the compiler from discarding the peer's results as unused.
    benchmark::DoNotOptimize(peer.floats.data());
    state.ResumeTiming();
    ++n;
    ++frames;
  }
  const double allocations = static_cast<double>(bench::AllocationCount() - before);
  state.counters["allocs_per_frame"] = allocations / static_cast<double>(frames);
  // Scaled to microseconds, the unit the benchmark itself reports in.
  state.counters["peer_us"] = 1e6 * peerSeconds / static_cast<double>(frames);
  pool.DestroyAllSystems();
  // The pool is a local, so the static pointer must be cleared before it goes out of scope.
  SystemsPool::active = nullptr;
  engine::ResetEngine();
}
BENCHMARK(ConditionPipeline)->Name("ConditionPipeline2000Nodes")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrune

BENCHMARK_MAIN();
