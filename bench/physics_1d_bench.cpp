// One physics tick of 2,000 one-dimensional bodies on 50 lines joined end to end: the groups
// by line, the collider lists and the integration in ten sub-steps with the contacts between
// neighbours, across the junctions too (a body near an end is listed on both lines with half its
// influence). Against it, a plain loop over packed arrays doing the same arithmetic on the same
// records. Every iteration starts from the same bodies, so the contacts are the same each time.
// Reported: both means, their ratio (goal: at most 1.5) and heap allocations per tick (goal: 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/allocation_count.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "framework/frame_tick/physics_time.h"
#include "geometry/components/shapes/radius.h"
#include "lines/base/object_on_line.h"
#include "physics/bodies/physics_body_1d.h"
#include "physics/bodies/physics_body_1d_group.h"
#include "physics/bodies/physics_collider_1d.h"

using namespace kestrune;

namespace {

constexpr int kLines = 50;
constexpr int kPerLine = 40;
constexpr float kLength = 40;
constexpr float kRadius = 0.45f;  // neighbours 1 apart with speeds of ±1: contacts every tick
constexpr float kStep = 0.02f;
constexpr int kSubSteps = Physics1DIntegrateSystem_LateFixedUpdate::kSubSteps;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Body i: on line i / kPerLine, at 0.5 + (i % kPerLine), moving at +1 or -1.
float StartPosition(int i) { return 0.5f + static_cast<float>(i % kPerLine); }
float StartVelocity(int i) { return (i * 7) % 3 == 0 ? -1.0f : 1.0f; }

// A listing of body `body` on line `line` with the offset into that line's coordinates.
struct Listing {
  int line, body;
  float offset, influence;
};
// Every body on its own line; those within 5 of a junction also on the neighbour, half and half.
std::vector<Listing> Listings() {
  std::vector<Listing> out;
  for (int l = 0; l < kLines; ++l) {
    if (l > 0)  // the tail of the line before, in this line's coordinates
      for (int k = kPerLine - 5; k < kPerLine; ++k) out.push_back({l, (l - 1) * kPerLine + k, -kLength, 0.5f});
    for (int k = 0; k < kPerLine; ++k) {
      const bool nearEnd = (l > 0 && k < 5) || (l + 1 < kLines && k >= kPerLine - 5);
      out.push_back({l, l * kPerLine + k, 0, nearEnd ? 0.5f : 1.0f});
    }
    if (l + 1 < kLines)  // the head of the next line
      for (int k = 0; k < 5; ++k) out.push_back({l, (l + 1) * kPerLine + k, kLength, 0.5f});
  }
  return out;
}

struct World {
  engine::Scene& scene = engine::SceneManager::CreateScene("bodies");
  std::vector<PhysicsBody1D*> bodies;
  PhysicsBody1DGroup::UpdateGroupsSys groups;
  PhysicsCollider1D::Sys colliders;
  Physics1DIntegrateSystem_LateFixedUpdate integrate;

  World() {
    scene.SetRunning(true);
    std::vector<engine::GameObject*> lines;
    for (int l = 0; l < kLines; ++l) {
      engine::GameObject& line = engine::GameObject::Create("Line", scene);
      line.AddComponent<PhysicsBody1DGroup>();
      line.AddComponent<ObjectOnLineSimulationGroup>();
      line.AddComponent<ObjectOnLineSimulationGroupCollision>();
      lines.push_back(&line);
    }
    for (int i = 0; i < kLines * kPerLine; ++i) {
      engine::GameObject& object = engine::GameObject::Create("Body", scene);
      object.AddComponent<ObjectOnLine>().lineObject = lines[i / kPerLine];
      auto& body = object.AddComponent<PhysicsBody1D>();
      body.drag = 0.5f;
      object.AddComponent<PhysicsCollider1D>().physicsBodyObject = &object;
      object.AddComponent<Radius>().value = kRadius;
      bodies.push_back(&body);
    }
    // The simulation groups as their rebuild leaves them (sorted by position).
    for (const Listing& l : Listings()) {
      ObjectOnLineSimulationGroup::Item item;
      item.itemObject = &bodies[l.body]->gameObject();
      item.offset = l.offset;
      item.influence = l.influence;
      lines[l.line]->GetComponent<ObjectOnLineSimulationGroup>()->touchingObjects.push_back(item);
    }
    Reset();
  }
  ~World() { engine::SceneManager::UnloadAll(); }
  void Reset() {
    for (int i = 0; i < static_cast<int>(bodies.size()); ++i) {
      bodies[i]->position = StartPosition(i);
      bodies[i]->velocity = StartVelocity(i);
    }
  }
  void Tick() {
    groups.OnUpdate();
    colliders.OnUpdate();
    integrate.OnUpdate();
  }
};

// The same bodies and records as packed arrays.
struct Peer {
  struct Record {
    int body;
    float radius, offset, influence;
  };
  struct Contact {
    int a, b;
    float offset, impulse;
  };
  std::vector<float> x, v, a, drag, last;
  std::vector<unsigned char> fixed;
  std::vector<std::vector<Record>> lines;
  std::vector<std::vector<Contact>> contacts;

  Peer() {
    const int n = kLines * kPerLine;
    x.resize(n), v.resize(n), a.assign(n, 0), drag.assign(n, 0.5f), last.resize(n), fixed.assign(n, 0);
    lines.resize(kLines);
    contacts.resize(kLines);
    for (const Listing& l : Listings()) lines[l.line].push_back({l.body, kRadius, l.offset, l.influence});
    for (auto& c : contacts) c.reserve(128);
    Reset();
  }
  void Reset() {
    for (int i = 0; i < static_cast<int>(x.size()); ++i) x[i] = StartPosition(i), v[i] = StartVelocity(i);
  }
  void Share(const Record& ra, const Record& rb, float c, std::vector<float>& value) const {
    const bool fa = fixed[ra.body], fb = fixed[rb.body];
    if (!fa && !fb) {
      value[rb.body] += 0.5f * c * rb.influence;
      value[ra.body] -= 0.5f * c * ra.influence;
    } else if (fa && !fb) {
      value[rb.body] += c * rb.influence;
    } else if (!fa && fb) {
      value[ra.body] -= c * ra.influence;
    }
  }
  void Tick(float dt) {
    const float h = dt / kSubSteps;
    const int n = static_cast<int>(x.size());
    for (int i = 0; i < n; ++i) last[i] = x[i], a[i] = std::isfinite(a[i]) ? a[i] : 0;
    for (int s = 0; s < kSubSteps; ++s) {
      for (int l = 0; l < kLines; ++l) {
        const auto& r = lines[l];
        auto& c = contacts[l];
        c.clear();
        for (std::size_t k = 1; k < r.size(); ++k) {
          const float gap = (r[k - 1].offset + x[r[k - 1].body]) - (r[k].offset + x[r[k].body]);
          const float rsum = r[k - 1].radius + r[k].radius;
          if (!(std::abs(gap) < rsum)) continue;
          const float dir = gap < 0 ? -1.0f : 1.0f;
          c.push_back({static_cast<int>(k - 1), static_cast<int>(k), (std::abs(gap) - rsum) * dir, 0});
        }
      }
      for (int i = 0; i < n; ++i)
        if (!fixed[i]) v[i] = (v[i] + h * a[i]) * std::exp(-h * drag[i]);
      for (int l = 0; l < kLines; ++l)
        for (Contact& c : contacts[l]) c.impulse = std::max(0.0f, v[lines[l][c.a].body] - v[lines[l][c.b].body]);
      for (int l = 0; l < kLines; ++l)
        for (const Contact& c : contacts[l]) Share(lines[l][c.a], lines[l][c.b], c.impulse, v);
      for (int i = 0; i < n; ++i)
        if (!fixed[i]) x[i] += h * v[i];
      for (int l = 0; l < kLines; ++l)
        for (const Contact& c : contacts[l]) Share(lines[l][c.a], lines[l][c.b], c.offset, x);
    }
    for (int i = 0; i < n; ++i) {
      a[i] = 0;
      v[i] = std::clamp(std::isfinite(v[i]) ? v[i] : 0.0f, -1e4f, 1e4f);
      x[i] = std::clamp(std::isfinite(x[i]) ? x[i] : last[i], -1e5f, 1e5f);
    }
  }
};

void Integrate1D2000BodiesOn50LinesVsArrayLoop(benchmark::State& state) {
  PhysicsTime::dt = kStep;
  World world;
  Peer peer;
  for (int i = 0; i < 5; ++i) {  // warm: scratch lists reach their size
    world.Tick();
    peer.Tick(kStep);
    world.Reset();
    peer.Reset();
  }
  double bodiesTotal = 0, peerTotal = 0;
  long long allocations = 0;
  for (auto _ : state) {
    world.Reset();
    peer.Reset();
    const long long before = bench::AllocationCount();
    auto t0 = std::chrono::steady_clock::now();
    world.Tick();
    auto t1 = std::chrono::steady_clock::now();
    allocations += bench::AllocationCount() - before;
    peer.Tick(kStep);
    auto t2 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(peer.x.data());
    bodiesTotal += Seconds(t1 - t0);
    peerTotal += Seconds(t2 - t1);
    state.SetIterationTime(Seconds(t1 - t0));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bodies_ms"] = 1000.0 * bodiesTotal / n;
  state.counters["loop_ms"] = 1000.0 * peerTotal / n;
  state.counters["bodies_over_loop"] = peerTotal > 0 ? bodiesTotal / peerTotal : 0;
  state.counters["allocsPerTick"] = static_cast<double>(allocations) / n;
  // Both moved the same bodies the same way.
  float worst = 0;
  for (int i = 0; i < static_cast<int>(world.bodies.size()); ++i)
    worst = std::max(worst, std::abs(world.bodies[i]->position - peer.x[i]));
  state.counters["max_difference"] = worst;
  PhysicsTime::dt = 0;
}
BENCHMARK(Integrate1D2000BodiesOn50LinesVsArrayLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
