// Benchmarks of the object model (scene objects, data components, their registries, ForEach)
// against a minimal packed sparse-set registry in the same program. Both sides run in turn in
// every iteration, each on its own copy of the same shape; the counters give the median time
// per item of each and their ratio, which holds on a noisy machine where the times alone don't.

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <numeric>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "bench/sparse_set_peer.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {
namespace {

constexpr std::uint32_t kSeed = 20261218;
constexpr float kDt = 1.0f / 60.0f;

struct Position : AutoSystemData<Position> {
  KESTRUNE_COMPONENT(Position, AutoSystemData<Position>)
 public:
  float x = 0, y = 0;
};
struct Velocity : AutoSystemData<Velocity> {
  KESTRUNE_COMPONENT(Velocity, AutoSystemData<Velocity>)
 public:
  float dx = 1, dy = -1;
};
struct Mass : AutoSystemData<Mass> {
  KESTRUNE_COMPONENT(Mass, AutoSystemData<Mass>)
 public:
  float inverse = 0.5f;
};
// Twenty distinct types for the wide shape.
template <int N>
struct Wide : AutoSystemData<Wide<N>> {
  KESTRUNE_COMPONENT(Wide, AutoSystemData<Wide<N>>)
 public:
  float a = N, b = 1;
};

// The peer's values: the same fields without the object model around them.
namespace plain {
struct Position {
  float x = 0, y = 0;
};
struct Velocity {
  float dx = 1, dy = -1;
};
struct Mass {
  float inverse = 0.5f;
};
template <int N>
struct Wide {
  float a = N, b = 1;
};
struct InScene {};  // membership of the one scene, so destroying an entity leaves it too
}  // namespace plain

// The small amount of arithmetic each walk does per member.
template <class P, class V, class M>
void Move(P& p, const V& v, const M& m) {
  p.x += v.dx * m.inverse * kDt;
  p.y += v.dy * m.inverse * kDt;
}
template <class A, class B, class C>
void Blend(A& first, const B& second, const C& third) {
  first.a += second.b * third.a * kDt;
}

template <class F>
double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Runs our side and the peer in turn, swapping which goes first every iteration so neither
// always finds the caches the other left. The benchmark's time is ours.
class Paired {
 public:
  template <class Ours, class Peer>
  void Run(benchmark::State& state, Ours&& ours, Peer&& peer) {
    double o, p;
    if (ours_.size() % 2 == 0) {
      o = Seconds(ours);
      p = Seconds(peer);
    } else {
      p = Seconds(peer);
      o = Seconds(ours);
    }
    ours_.push_back(o);
    peer_.push_back(p);
    state.SetIterationTime(o);
  }
  void Report(benchmark::State& state, double itemsPerIteration) const {
    if (ours_.empty()) return;
    const double o = Median(ours_) * 1e9 / itemsPerIteration;
    const double p = Median(peer_) * 1e9 / itemsPerIteration;
    state.counters["ns_per_item"] = o;
    state.counters["peer_ns_per_item"] = p;
    state.counters["ratio"] = p > 0 ? o / p : 0;
  }

 private:
  std::vector<double> ours_, peer_;
};

// Calls add(type, object) once for every pair. In order: object by object, each getting all its
// types. Shuffled: type by type, each over the objects in its own random order, so a type's
// registry order, its memory order and the other types' orders all disagree.
template <class F>
void ForEachAddition(int objects, int types, bool shuffled, F&& add) {
  if (!shuffled) {
    for (int o = 0; o < objects; ++o)
      for (int t = 0; t < types; ++t) add(t, o);
    return;
  }
  std::mt19937 rng(kSeed);
  std::vector<int> order(static_cast<std::size_t>(objects));
  for (int t = 0; t < types; ++t) {
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    for (int o : order) add(t, o);
  }
}

template <class... Ts>
struct Types {};
using Three = Types<Position, Velocity, Mass>;
using PlainThree = Types<plain::Position, plain::Velocity, plain::Mass>;
template <int... N>
Types<Wide<N>...> WideTypes(std::integer_sequence<int, N...>);
template <int... N>
Types<plain::Wide<N>...> PlainWideTypes(std::integer_sequence<int, N...>);
using Twenty = decltype(WideTypes(std::make_integer_sequence<int, 20>{}));
using PlainTwenty = decltype(PlainWideTypes(std::make_integer_sequence<int, 20>{}));

// Adds the type-th of Ts to an object or an entity, the index chosen at run time.
template <class... Ts>
void AddOurs(Types<Ts...>, int type, engine::GameObject& object) {
  static constexpr std::array<void (*)(engine::GameObject&), sizeof...(Ts)> add{
      [](engine::GameObject& o) { o.AddComponent<Ts>(); }...};
  add[static_cast<std::size_t>(type)](object);
}
template <class... Ts>
void AddPeer(Types<Ts...>, int type, peer::World& world, peer::Entity e) {
  static constexpr std::array<void (*)(peer::World&, peer::Entity), sizeof...(Ts)> add{
      [](peer::World& w, peer::Entity x) { w.pool<Ts>().Emplace(x); }...};
  add[static_cast<std::size_t>(type)](world, e);
}
template <class... Ts>
constexpr int Count(Types<Ts...>) {
  return sizeof...(Ts);
}

// Our side: a running scene of root objects. Teardown empties each registry from its front
// first (always the cheapest member to remove), so a large scene goes quickly whatever the
// registries' removal costs; the unload benchmark times the unload itself.
struct OurScene {
  explicit OurScene(int objects) : scene(engine::SceneManager::CreateScene("bench")) {
    scene.SetRunning(true);
    for (int i = 0; i < objects; ++i) Add();
  }
  ~OurScene() {
    DisableAll(Three{});
    DisableAll(Twenty{});
    engine::SceneManager::UnloadScene(scene);
    engine::ProcessDeferredDestroys();
    engine::FreeGraveyard();
    engine::RunPendingStarts();
  }
  engine::GameObject& Make() { return engine::GameObject::Create("o", scene); }
  engine::GameObject& Add() { return *objects.emplace_back(&Make()); }
  template <class... Ts>
  static void DisableAll(Types<Ts...>) {
    auto disable = [](auto& list) {
      while (list.objects.Count() > 0) list.objects[0]->SetEnabled(false);
    };
    (disable(AllInstances<Ts>::list()), ...);
  }

  engine::Scene& scene;
  std::vector<engine::GameObject*> objects;
};

// The peer's side of the same shape.
struct PeerScene {
  explicit PeerScene(int objects) {
    for (int i = 0; i < objects; ++i) Add();
  }
  peer::Entity Make() {
    const peer::Entity e = world.Create();
    world.pool<plain::InScene>().Emplace(e);
    return e;
  }
  peer::Entity Add() { return entities.emplace_back(Make()); }
  peer::World world;
  std::vector<peer::Entity> entities;
};

bool RegistriesEmpty() {
  return AllInstances<Position>::list().objects.Count() == 0 && AllInstances<Wide<0>>::list().objects.Count() == 0;
}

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
