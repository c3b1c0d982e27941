// Benchmarks of the object model (scene objects, data components, their registries, ForEach)
// against a minimal packed sparse-set registry in the same program. Both sides run in turn in
// every iteration, each on its own copy of the same shape; the counters give the median time
// per item of each and their ratio, which holds on a noisy machine where the times alone don't.
// This program: adding, disabling, destroying and unloading objects and their components.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "bench/core_bench_shapes.h"

namespace kestrune {
namespace {

void AddThree(engine::GameObject& o) {
  o.AddComponent<Position>();
  o.AddComponent<Velocity>();
  o.AddComponent<Mass>();
}
void AddThree(peer::World& world, peer::Entity e) {
  world.pool<plain::Position>().Emplace(e);
  world.pool<plain::Velocity>().Emplace(e);
  world.pool<plain::Mass>().Emplace(e);
}

// Per item: one object with three components made (its notifications included) and destroyed
// again at the end of the frame, 10,000 per iteration.
void CreateDestroyThreeComponents10k(benchmark::State& state) {
  constexpr int kObjects = 10000;
  if (!RegistriesEmpty()) return state.SkipWithError("registries not empty at the start");
  OurScene ours(0);
  PeerScene peer(0);
  Paired paired;
  for (auto _ : state) {
    paired.Run(
        state,
        [&] {
          for (int i = 0; i < kObjects; ++i) AddThree(ours.Add());
          engine::RunPendingStarts();
          for (engine::GameObject* o : ours.objects) engine::Destroy(*o);
          engine::ProcessDeferredDestroys();
          engine::FreeGraveyard();
          ours.objects.clear();
        },
        [&] {
          for (int i = 0; i < kObjects; ++i) AddThree(peer.world, peer.Add());
          for (peer::Entity e : peer.entities) peer.world.Destroy(e);
          peer.entities.clear();
        });
  }
  paired.Report(state, kObjects);
}
BENCHMARK(CreateDestroyThreeComponents10k)->UseManualTime();

// Per item: one component disabled and enabled again, on objects picked at random from a scene
// of 10,000; 10,000 per iteration.
void DisableEnableOneType10k(benchmark::State& state) {
  constexpr int kObjects = 10000;
  if (!RegistriesEmpty()) return state.SkipWithError("registries not empty at the start");
  OurScene ours(kObjects);
  std::vector<Position*> positions;
  for (engine::GameObject* o : ours.objects) {
    AddThree(*o);
    positions.push_back(o->GetComponent<Position>());
  }
  engine::RunPendingStarts();
  PeerScene peer(kObjects);
  peer::SparseSet enabled;  // the peer's registry of enabled positions
  for (peer::Entity e : peer.entities) {
    AddThree(peer.world, e);
    enabled.Insert(e);
  }
  std::mt19937 rng(kSeed);
  std::uniform_int_distribution<int> pick(0, kObjects - 1);
  std::vector<int> picks(kObjects);
  for (int& p : picks) p = pick(rng);

  Paired paired;
  for (auto _ : state) {
    paired.Run(
        state,
        [&] {
          for (int i : picks) {
            positions[i]->SetEnabled(false);
            positions[i]->SetEnabled(true);
          }
        },
        [&] {
          for (int i : picks) {
            enabled.Remove(peer.entities[i]);
            enabled.Insert(peer.entities[i]);
          }
        });
  }
  paired.Report(state, kObjects);
}
BENCHMARK(DisableEnableOneType10k)->UseManualTime();

// Per item: one object with three components, picked at random, destroyed as a frame does it
// (marked, carried out at the end of the frame, its memory freed). Each iteration destroys a
// batch of distinct objects and then, untimed, makes as many new ones, so the scene keeps its
// size.
void DestroyOneInScene(benchmark::State& state) {
  constexpr int kBatch = 64;
  const int objects = static_cast<int>(state.range(0));
  if (!RegistriesEmpty()) return state.SkipWithError("registries not empty at the start");
  OurScene ours(objects);
  for (engine::GameObject* o : ours.objects) AddThree(*o);
  engine::RunPendingStarts();
  PeerScene peer(objects);
  for (peer::Entity e : peer.entities) AddThree(peer.world, e);

  std::mt19937 rng(kSeed);
  std::vector<int> indices(static_cast<std::size_t>(objects));
  std::iota(indices.begin(), indices.end(), 0);
  Paired paired;
  for (auto _ : state) {
    // The first kBatch of a partial shuffle: distinct picks.
    for (int k = 0; k < kBatch; ++k)
      std::swap(indices[k], indices[std::uniform_int_distribution<int>(k, objects - 1)(rng)]);
    const std::span<const int> picks(indices.data(), kBatch);
    paired.Run(
        state,
        [&] {
          for (int i : picks) {
            engine::Destroy(*ours.objects[i]);
            engine::ProcessDeferredDestroys();
            engine::FreeGraveyard();
          }
        },
        [&] {
          for (int i : picks) peer.world.Destroy(peer.entities[i]);
        });
    for (int i : picks) {
      AddThree(*(ours.objects[i] = &ours.Make()));
      AddThree(peer.world, peer.entities[i] = peer.Make());
    }
    engine::RunPendingStarts();
  }
  paired.Report(state, kBatch);
}
BENCHMARK(DestroyOneInScene)->Name("DestroyOneInScene1k")->Arg(1000)->UseManualTime();
BENCHMARK(DestroyOneInScene)->Name("DestroyOneInScene10k")->Arg(10000)->UseManualTime();
BENCHMARK(DestroyOneInScene)->Name("DestroyOneInScene100k")->Arg(100000)->UseManualTime();

// Per item: one object of an unloaded scene of 40,000 objects with three components each. The
// scene is built anew, untimed, before every unload.
void UnloadScene40k(benchmark::State& state) {
  constexpr int kObjects = 40000;
  if (!RegistriesEmpty()) return state.SkipWithError("registries not empty at the start");
  Paired paired;
  for (auto _ : state) {
    engine::Scene& scene = engine::SceneManager::CreateScene("unload");
    scene.SetRunning(true);
    for (int i = 0; i < kObjects; ++i) AddThree(engine::GameObject::Create("o", scene));
    engine::RunPendingStarts();
    PeerScene peer(kObjects);
    for (peer::Entity e : peer.entities) AddThree(peer.world, e);
    paired.Run(
        state,
        [&] {
          engine::SceneManager::UnloadScene(scene);
          engine::ProcessDeferredDestroys();
          engine::FreeGraveyard();
        },
        [&] {
          auto& members = peer.world.pool<plain::InScene>();
          while (members.size() > 0) peer.world.Destroy(members.EntityAt(members.size() - 1));
        });
  }
  paired.Report(state, kObjects);
}
BENCHMARK(UnloadScene40k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kestrune

BENCHMARK_MAIN();
