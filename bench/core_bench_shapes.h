#pragma once

// The shapes both object-model benchmark programs build: the data components, the peer's plain
// structs, the paired timing and the two scenes.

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
#include "engine/core/objects/component.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/object.h"
#include "engine/core/scenes/scene.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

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

inline double Median(std::vector<double> v) {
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

inline bool RegistriesEmpty() {
  return AllInstances<Position>::list().objects.Count() == 0 && AllInstances<Wide<0>>::list().objects.Count() == 0;
}

}  // namespace kestrune
