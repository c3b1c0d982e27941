// Benchmarks of following a kept reference: an object handle made live again and one component
// fetched on its object, against the packed sparse-set peer's entity and pool lookup, in the
// same program (see core_bench_shapes.h for the paired timing).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bench/core_bench_shapes.h"
#include "engine/core/objects/handle.h"

namespace kestrune {
namespace {

// Every object carries the three data components; the walk visits the handles (and entities)
// in creation order or in one fixed random order, reading one Velocity field each. The handle's
// own GetComponent finds the object's index in the handle's slot; throughObject follows the
// handle to the object first and asks the object. Both sides sum into a local, so the sum stays
// in a register: a sum kept behind the captured reference costs a store and a reload per item
// wherever the loop holds a call (a first-use path), which measured the compiler, not the lookup.
void HandleGetComponent(benchmark::State& state, int objects, bool shuffled, bool throughObject) {
  if (!RegistriesEmpty()) return state.SkipWithError("registries not empty at the start");
  OurScene ours(objects);
  ForEachAddition(objects, Count(Three{}), false, [&](int t, int o) { AddOurs(Three{}, t, *ours.objects[o]); });
  engine::RunPendingStarts();
  PeerScene peer(objects);
  ForEachAddition(objects, Count(PlainThree{}), false,
                  [&](int t, int o) { AddPeer(PlainThree{}, t, peer.world, peer.entities[o]); });

  std::vector<int> order(static_cast<std::size_t>(objects));
  for (int i = 0; i < objects; ++i) order[static_cast<std::size_t>(i)] = i;
  if (shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(kSeed));
  std::vector<engine::Handle<engine::GameObject>> handles;
  std::vector<peer::Entity> entities;
  for (int o : order) {
    handles.emplace_back(ours.objects[static_cast<std::size_t>(o)]);
    entities.push_back(peer.entities[static_cast<std::size_t>(o)]);
  }

  Paired paired;
  float ourSum = 0, peerSum = 0;
  for (auto _ : state)
    paired.Run(
        state,
        [&] {
          float sum = 0;
          if (throughObject) {
            for (const auto& handle : handles)
              if (engine::GameObject* object = handle.get())
                if (Velocity* v = object->GetComponent<Velocity>()) sum += v->dx;
          } else {
            for (const auto& handle : handles)
              if (Velocity* v = handle.GetComponent<Velocity>()) sum += v->dx;
          }
          ourSum += sum;
          benchmark::DoNotOptimize(ourSum);
        },
        [&] {
          float sum = 0;
          auto& velocities = peer.world.pool<plain::Velocity>();
          for (peer::Entity e : entities)
            if (plain::Velocity* v = velocities.Find(e)) sum += v->dx;
          peerSum += sum;
          benchmark::DoNotOptimize(peerSum);
        });
  if (ourSum != peerSum) return state.SkipWithError("the two walks read different values");
  paired.Report(state, objects);
}

BENCHMARK_CAPTURE(HandleGetComponent, , 10000, false, false)->Name("HandleGetComponent10k")->UseManualTime();
BENCHMARK_CAPTURE(HandleGetComponent, , 100000, false, false)->Name("HandleGetComponent100k")->UseManualTime();
BENCHMARK_CAPTURE(HandleGetComponent, , 10000, true, false)->Name("HandleGetComponent10kShuffled")->UseManualTime();
BENCHMARK_CAPTURE(HandleGetComponent, , 100000, true, false)->Name("HandleGetComponent100kShuffled")->UseManualTime();
BENCHMARK_CAPTURE(HandleGetComponent, , 10000, false, true)->Name("HandleThroughObject10k")->UseManualTime();
BENCHMARK_CAPTURE(HandleGetComponent, , 100000, false, true)->Name("HandleThroughObject100k")->UseManualTime();

}  // namespace
}  // namespace kestrune

BENCHMARK_MAIN();
