// Benchmarks of the object model (scene objects, data components, their registries, ForEach)
// against a minimal packed sparse-set registry in the same program. Both sides run in turn in
// every iteration, each on its own copy of the same shape; the counters give the median time
// per item of each and their ratio, which holds on a noisy machine where the times alone don't.
// This program: ForEach walks fetching two other types.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/core_bench_shapes.h"

namespace kestrune {
namespace {

// One walk over the first type fetching the two others, at `objects` objects carrying all of
// Ours (and Peer on the peer's side).
template <class Ours, class Peer, class WalkOurs, class WalkPeer>
void ForEachTwoFetches(benchmark::State& state, int objects, bool shuffled, WalkOurs walkOurs, WalkPeer walkPeer) {
  if (!RegistriesEmpty()) return state.SkipWithError("registries not empty at the start");
  OurScene ours(objects);
  ForEachAddition(objects, Count(Ours{}), shuffled, [&](int t, int o) { AddOurs(Ours{}, t, *ours.objects[o]); });
  engine::RunPendingStarts();
  PeerScene peer(objects);
  ForEachAddition(objects, Count(Peer{}), shuffled,
                  [&](int t, int o) { AddPeer(Peer{}, t, peer.world, peer.entities[o]); });

  Paired paired;
  long long ourVisits = 0, peerVisits = 0;
  for (auto _ : state) paired.Run(state, [&] { walkOurs(ourVisits); }, [&] { walkPeer(peer.world, peerVisits); });
  if (ourVisits != peerVisits) return state.SkipWithError("the two walks visited different numbers of members");
  paired.Report(state, objects);
}

void ForEachThree(benchmark::State& state, int objects, bool shuffled) {
  ForEachTwoFetches<Three, PlainThree>(
      state, objects, shuffled,
      [](long long& visits) {
        UpdateSystem::ForEach<Position, Velocity, Mass>([&](Position& p, Velocity& v, Mass& m) {
          Move(p, v, m);
          ++visits;
        });
      },
      [](peer::World& world, long long& visits) {
        world.ForEach<plain::Position, plain::Velocity, plain::Mass>(
            [&](plain::Position& p, plain::Velocity& v, plain::Mass& m) {
              Move(p, v, m);
              ++visits;
            });
      });
}

// The wide shape walks the first type and fetches one from the middle and the last one added,
// so a lookup that scans an object's components pays for it.
void ForEachWide(benchmark::State& state, bool shuffled) {
  ForEachTwoFetches<Twenty, PlainTwenty>(
      state, 500, shuffled,
      [](long long& visits) {
        UpdateSystem::ForEach<Wide<0>, Wide<9>, Wide<19>>([&](Wide<0>& a, Wide<9>& b, Wide<19>& c) {
          Blend(a, b, c);
          ++visits;
        });
      },
      [](peer::World& world, long long& visits) {
        world.ForEach<plain::Wide<0>, plain::Wide<9>, plain::Wide<19>>(
            [&](plain::Wide<0>& a, plain::Wide<9>& b, plain::Wide<19>& c) {
              Blend(a, b, c);
              ++visits;
            });
      });
}

BENCHMARK_CAPTURE(ForEachThree, , 1000, false)->Name("ForEachTwoFetches1k")->UseManualTime();
BENCHMARK_CAPTURE(ForEachThree, , 10000, false)->Name("ForEachTwoFetches10k")->UseManualTime();
BENCHMARK_CAPTURE(ForEachThree, , 100000, false)->Name("ForEachTwoFetches100k")->UseManualTime();
BENCHMARK_CAPTURE(ForEachThree, , 1000, true)->Name("ForEachTwoFetches1kShuffled")->UseManualTime();
BENCHMARK_CAPTURE(ForEachThree, , 10000, true)->Name("ForEachTwoFetches10kShuffled")->UseManualTime();
BENCHMARK_CAPTURE(ForEachThree, , 100000, true)->Name("ForEachTwoFetches100kShuffled")->UseManualTime();
BENCHMARK_CAPTURE(ForEachWide, , false)->Name("ForEachTwoFetches500x20")->UseManualTime();
BENCHMARK_CAPTURE(ForEachWide, , true)->Name("ForEachTwoFetches500x20Shuffled")->UseManualTime();

}  // namespace
}  // namespace kestrune

BENCHMARK_MAIN();
