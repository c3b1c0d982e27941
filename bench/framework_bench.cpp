#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "framework/systems_pool.h"
#include "framework/update_system.h"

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

// One run of the frame group while almost every entry is still a placeholder: the cost of the
// group walk itself.
void UpdateSystemsOfPlaceholders(benchmark::State& state) {
  SystemRegistry empty;
  SystemsPool pool(empty);
  auto& group = dynamic_cast<UpdateSystemGroup&>(pool.GetOrCreateSystem("UpdateSystems"));
  for (auto _ : state) group.OnUpdate();
}
BENCHMARK(UpdateSystemsOfPlaceholders)->Name("UpdateSystemsPlaceholders432");

}  // namespace
}  // namespace kestrune

BENCHMARK_MAIN();
