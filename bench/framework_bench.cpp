// Benchmarks of the system framework. Allocations are counted by replacing the global
// operator new, so a benchmark can report how many a warm frame makes.

#include <benchmark/benchmark.h>

#include "bench/allocation_count.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/loop/behaviour.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/instantiation/object_pool_instantiator.h"
#include "framework/system/systems_pool.h"
#include "framework/system/update_system.h"

namespace kestrune {
namespace {

struct Position : AutoSystemData<Position> {
  KESTRUNE_COMPONENT(Position, AutoSystemData<Position>)
 public:
  float x = 0;
};
struct Velocity : AutoSystemData<Velocity> {
  KESTRUNE_COMPONENT(Velocity, AutoSystemData<Velocity>)
 public:
  float dx = 1;
};
struct Mass : AutoSystemData<Mass> {
  KESTRUNE_COMPONENT(Mass, AutoSystemData<Mass>)
 public:
  float m = 2;
};

// A running scene with `members` objects that each carry the three components.
struct World {
  explicit World(int members) : scene(engine::SceneManager::CreateScene("bench")) {
    scene.SetRunning(true);
    for (int i = 0; i < members; ++i) {
      auto& o = engine::GameObject::Create("o", scene);
      o.AddComponent<Position>();
      o.AddComponent<Velocity>();
      o.AddComponent<Mass>();
    }
  }
  ~World() {
    engine::SceneManager::UnloadAll();
    engine::FreeGraveyard();
  }
  engine::Scene& scene;
};

// Time per member of one walk over Position that also fetches Velocity and Mass.
void ForEachThreeTypes(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    UpdateSystem::ForEach<Position, Velocity, Mass>(
        [](Position& p, Velocity& v, Mass& m) { p.x += v.dx / m.m; });
  }
  // Seconds per member, printed with an SI prefix ("52n" is 52 ns).
  state.counters["per_member"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(ForEachThreeTypes)->Name("ForEachThreeTypes1k")->Arg(1000);
BENCHMARK(ForEachThreeTypes)->Name("ForEachThreeTypes10k")->Arg(10000);

// One run of the frame group while almost every entry is still a placeholder: groups leave
// placeholders out, so this is the cost of the walk over the nested groups alone.
void UpdateSystemsOfPlaceholders(benchmark::State& state) {
  SystemRegistry empty;
  SystemsPool pool(empty);
  auto& group = dynamic_cast<UpdateSystemGroup&>(pool.GetOrCreateSystem("UpdateSystems"));
  for (auto _ : state) group.OnUpdate();
}
BENCHMARK(UpdateSystemsOfPlaceholders)->Name("UpdateSystemsPlaceholders432");

// Eight distinct data component types, so each instance joins eight registries.
template <int N>
class BenchData : public AutoSystemData<BenchData<N>> {
  KESTRUNE_COMPONENT(BenchData, AutoSystemData<BenchData<N>>)

 public:
  float value = N;
};

template <int... N>
void AddAll(engine::GameObject& object, std::integer_sequence<int, N...>) {
  (object.AddComponent<BenchData<N>>(), ...);
}

// One frame's worth: 200 instances handed out of a warm pool and taken back again.
void PoolCreateAndReleaseEightComponents200(benchmark::State& state) {
  constexpr int kCount = 200;
  engine::Scene& scene = engine::SceneManager::CreateScene("bench");
  scene.SetRunning(true);
  engine::GameObject& source = engine::GameObject::Create("Template", scene);
  source.SetActive(false);
  AddAll(source, std::make_integer_sequence<int, 8>{});
  engine::GameObject& parent = engine::GameObject::Create("Parent", scene);
  auto pool = std::make_shared<ObjectPoolInstantiator>();
  pool->SetTemplate({{}, &source});
  pool->containerTransform = &engine::GameObject::Create("Container", scene);
  pool->objectName = "Bench";
  pool->FillPool(kCount);

  std::vector<engine::GameObject*> made(kCount);
  auto frame = [&] {
    for (int i = 0; i < kCount; ++i) made[i] = &pool->Create(&parent, glm::vec3(i, 0, 0), glm::quat(1, 0, 0, 0));
    for (int i = 0; i < kCount; ++i) InstantiatorUtils::Destroy(*made[i]);
  };
  frame();  // warms every list up to its working size

  const long long before = bench::AllocationCount();
  for (auto _ : state) frame();
  const long long allocations = bench::AllocationCount() - before;
  state.counters["allocsPerFrame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * kCount);
  if (AllInstances<BenchData<7>>::list().objects.Count() != 0) state.SkipWithError("instances left enabled");
  engine::SceneManager::UnloadScene(scene);
}
BENCHMARK(PoolCreateAndReleaseEightComponents200);

class Ticking : public engine::Behaviour {
  KESTRUNE_COMPONENT(Ticking, engine::Behaviour)
};

// Every behaviour leaving the frame's list, last first, then joining again: each leave and join
// is O(1), so the time per behaviour stays flat as the count grows.
void BehaviourLeaveAndJoin(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Scene& scene = engine::SceneManager::CreateScene("bench");
  scene.SetRunning(true);
  std::vector<Ticking*> behaviours;
  for (int i = 0; i < count; ++i) behaviours.push_back(&engine::GameObject::Create("B", scene).AddComponent<Ticking>());
  for (auto _ : state) {
    for (int i = count; i-- > 0;) behaviours[static_cast<std::size_t>(i)]->SetEnabled(false);
    for (Ticking* b : behaviours) b->SetEnabled(true);
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["per_behaviour"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  engine::SceneManager::UnloadScene(scene);
}
BENCHMARK(BehaviourLeaveAndJoin)->Name("BehaviourLeaveAndJoin1k")->Arg(1000);
BENCHMARK(BehaviourLeaveAndJoin)->Name("BehaviourLeaveAndJoin10k")->Arg(10000);

}  // namespace
}  // namespace kestrune

BENCHMARK_MAIN();
