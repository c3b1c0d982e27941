// The force work of one physics tick on a crowd of 500 kids (a Rigidbody2DGroup of circle
// bodies) with every force source that works on a body group, flocking among them, integrated
// and written back, against the world step of the same bodies. Reported: both means, their
// ratio (goal: force work at most 0.25 of the step) and heap allocations per tick (goal: 0).
// Then the flocking source alone on crowds of 500 to 8,000 against the three passes over every
// element's partners that it replaced, on one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <random>
#include <tbb/global_control.h>
#include <vector>

#include "bench/allocation_count.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/loop/clock.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/update_system.h"
#include "geometry/components/shapes/bounds_state.h"
#include "geometry/components/positions/position_2d.h"
#include "input/handles/input_list_2d.h"
#include "mechanics/character_parts/cluster_member.h"
#include "physics/characters/force_buffer_force_directional_input.h"
#include "physics/characters/force_buffer_force_keep_on_screen.h"
#include "physics/characters/force_buffer_force_to_center_of_cluster.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_buffer_force_direction.h"
#include "physics/forces/force_buffer_force_direction_faded.h"
#include "physics/forces/force_buffer_force_direction_from_point.h"
#include "physics/forces/force_buffer_force_flocking.h"
#include "physics/forces/force_buffer_force_line.h"
#include "physics/forces/force_buffer_force_perlin_noise.h"
#include "physics/forces/force_buffer_force_push.h"
#include "physics/forces/force_buffer_force_random.h"
#include "physics/forces/force_buffer_force_surface_tension.h"
#include "physics/forces/force_buffer_force_tangent.h"
#include "physics/forces/force_buffer_force_to_target_faded.h"
#include "physics/forces/force_buffer_force_to_target_simple.h"
#include "physics/forces/force_buffer_rigidbody_io.h"
#include "physics/forces/force_target_position.h"
#include "physics/bodies/rigidbody_2d_group.h"
#include "tests/physics/forces/flocking_three_passes.h"

using namespace kestrune;

namespace {

constexpr int kKids = 500;
constexpr float kStep = 0.02f;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Crowd {
  engine::Scene& scene = engine::SceneManager::CreateScene("forces");
  std::vector<std::unique_ptr<UpdateSystem>> systems;

  template <class... S>
  void Add() {
    (systems.push_back(std::make_unique<S>()), ...);
  }

  Crowd() {
    scene.SetRunning(true);
    engine::Physics2D::SetGravity({0, 0});
    engine::GameObject& kids = engine::GameObject::Create("Kids", scene);
    auto& group = kids.AddComponent<Rigidbody2DGroup>();
    auto cluster = std::make_shared<Cluster>();
    for (int i = 0; i < kKids; ++i) {
      engine::GameObject& kid = engine::GameObject::Create("Kid", kids);
      kid.transform().SetPosition({-12.0f + 0.8f * static_cast<float>(i % 30), -8.0f + 0.8f * static_cast<float>(i / 30), 0});
      kid.AddComponent<engine::CircleCollider2D>().radius = 0.3f;
      group.bodies.emplace_back(&kid.AddComponent<engine::Rigidbody2D>());
      kid.AddComponent<ClusterMember>().cluster = cluster;
      kid.AddComponent<BoundsState>().state.isOut = (i % 7 == 0);
    }
    engine::GameObject& pushers = engine::GameObject::Create("Pushers", scene);
    auto& pushGroup = pushers.AddComponent<Rigidbody2DGroup>();
    for (int i = 0; i < 4; ++i) {
      engine::GameObject& p = engine::GameObject::Create("Pusher", pushers);
      p.transform().SetPosition({-6.0f + 4.0f * static_cast<float>(i), 0, 0});
      pushGroup.bodies.emplace_back(&p.AddComponent<engine::Rigidbody2D>());
    }
    engine::GameObject& finger = engine::GameObject::Create("Finger", scene);
    finger.AddComponent<Position2D>().position = {2, 1};

    kids.AddComponent<ForceBuffer>();
    kids.AddComponent<ForceBuffer_Integrate>();
    kids.AddComponent<ForceBufferForce_Push>().sourceGroupObject = &pushers;
    kids.AddComponent<ForceBufferForce_PerlinNoise>();
    kids.AddComponent<ForceBufferForce_Random>();
    kids.AddComponent<ForceBufferForce_Flocking>();
    kids.AddComponent<ForceBufferForce_Direction>();
    kids.AddComponent<ForceBufferForce_ToTarget_PositionSource>().sourceObject = &finger;
    kids.AddComponent<ForceBufferForce_ToTargetFaded>();
    kids.AddComponent<ForceBufferForce_ToTargetSimple>();
    kids.AddComponent<ForceBufferForce_Tangent>();
    kids.AddComponent<ForceBufferForce_ToCenterOfCluster>();
    kids.AddComponent<ForceBufferForce_SurfaceTension>();
    kids.AddComponent<ForceBufferForce_DirectionFaded>();
    kids.AddComponent<ForceBufferForce_DirectionFromPoint>().force = 5;
    kids.AddComponent<ForceBufferForce_DirectionalInput>();
    kids.AddComponent<InputList2D>().inputData = {{{0, 0}, {0, 0}}, {{5, 3}, {0, 0}}};
    kids.AddComponent<ForceBufferForce_KeepOnScreen>();
    kids.AddComponent<ForceBufferForce_Line>();

    // In the order of the physics tick.
    Add<ForceBuffer_ReadFromRigidbody2dGroup, ForceBufferForce_PushSystem, ForceBufferForce_PerlinNoiseSystem,
        ForceBufferForce_RandomSystem, ForceBufferForce_FlockingSystem, ForceBufferForce_DirectionSystem,
        ForceBufferForce_ToTargetFadedSystem, ForceBufferForce_ToTargetSimpleSystem, ForceBufferForce_TangentSystem,
        ForceBufferForce_ToCenterOfClusterSystem, ForceBufferForce_SurfaceTension::Sys,
        ForceBufferForce_DirectionFaded::Sys, ForceBufferForce_DirectionFromPoint::Sys,
        ForceBufferForce_DirectionalInput::Sys, ForceBufferForce_KeepOnScreen::Sys, ForceBufferForce_Line::Sys,
        ForceBuffer_Integrate::Sys, ForceBuffer_WriteToRigidbody2dGroup>();
  }
  ~Crowd() {
    engine::SceneManager::UnloadAll();
    engine::Physics2D::Reset();
  }
  void Forces() {
    for (auto& system : systems) system->OnUpdate();
  }
};

void ForceBuffer500KidsEverySourceVsWorldStep(benchmark::State& state) {
  engine::Clock::Reset();
  engine::Clock::SetFixedDeltaTime(kStep);
  PhysicsTime::dt = kStep;
  Crowd crowd;
  engine::Physics2D::Simulate(kStep);  // builds the bodies
  for (int i = 0; i < 5; ++i) {        // warm: scratch lists reach their size
    crowd.Forces();
    engine::Physics2D::Simulate(kStep);
  }
  double forceTotal = 0, stepTotal = 0;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = bench::AllocationCount();
    auto t0 = std::chrono::steady_clock::now();
    crowd.Forces();
    auto t1 = std::chrono::steady_clock::now();
    allocations += bench::AllocationCount() - before;
    engine::Physics2D::Simulate(kStep);
    auto t2 = std::chrono::steady_clock::now();
    forceTotal += Seconds(t1 - t0);
    stepTotal += Seconds(t2 - t1);
    state.SetIterationTime(Seconds(t1 - t0));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["force_ms"] = 1000.0 * forceTotal / n;
  state.counters["step_ms"] = 1000.0 * stepTotal / n;
  state.counters["force_over_step"] = stepTotal > 0 ? forceTotal / stepTotal : 0;
  state.counters["allocsPerTick"] = static_cast<double>(allocations) / n;
  PhysicsTime::dt = 0;
}
BENCHMARK(ForceBuffer500KidsEverySourceVsWorldStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

// One flock of n kids in one buffer, spread at random over a rectangle whose area grows with n
// (the same crowding at every size), with random headings.
struct Flock {
  engine::Scene& scene = engine::SceneManager::CreateScene("flock");
  ForceBuffer* buffer = nullptr;
  ForceBufferForce_Flocking* flock = nullptr;
  ForceBufferForce_FlockingSystem system;

  Flock(int n, glm::vec2 sizeAt500, ForceBufferForce_Flocking::ForceDistances distances) {
    scene.SetRunning(true);
    engine::GameObject& holder = engine::GameObject::Create("Flock", scene);
    buffer = &holder.AddComponent<ForceBuffer>();
    flock = &holder.AddComponent<ForceBufferForce_Flocking>();
    flock->distances = distances;
    flock->forceWeights = {5, 3, 30};
    buffer->Allocate(n);
    const glm::vec2 size = sizeAt500 * std::sqrt(static_cast<float>(n) / 500.0f);
    std::mt19937 random(20261220);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < n; ++i) {
      buffer->positions[static_cast<std::size_t>(i)] = glm::vec2(unit(random), unit(random)) * size - 0.5f * size;
      buffer->velocities[static_cast<std::size_t>(i)] = {2 * unit(random) - 1, 2 * unit(random) - 1};
    }
  }
  ~Flock() { engine::SceneManager::UnloadAll(); }
};

// The flocking system against the three passes, in turn, on one core. The measured time is the
// system's; ns_per_kid shows the growth with the crowd, flock_over_three_passes the ratio.
void RunFlocking(benchmark::State& state, glm::vec2 sizeAt500, ForceBufferForce_Flocking::ForceDistances distances) {
  const tbb::global_control oneCore(tbb::global_control::max_allowed_parallelism, 1);
  const int n = static_cast<int>(state.range(0));
  Flock crowd(n, sizeAt500, distances);
  crowd.system.OnUpdate();  // warm: scratch lists reach their size
  double flockTotal = 0, peerTotal = 0, difference = 0;
  long long allocations = 0;
  for (auto _ : state) {
    std::fill(crowd.buffer->forces.begin(), crowd.buffer->forces.end(), glm::vec2(0.0f));
    const long long before = bench::AllocationCount();
    const auto t0 = std::chrono::steady_clock::now();
    crowd.system.OnUpdate();
    const auto t1 = std::chrono::steady_clock::now();
    allocations += bench::AllocationCount() - before;
    const std::vector<glm::vec2> peer = testing::FlockingThreePasses(crowd.buffer->positions, crowd.buffer->velocities,
                                                                     crowd.flock->forceWeights, distances);
    const auto t2 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(peer.data());
    for (std::size_t i = 0; i < peer.size(); ++i)
      difference = std::max(difference, static_cast<double>(glm::length(peer[i] - crowd.buffer->forces[i])));
    flockTotal += Seconds(t1 - t0);
    peerTotal += Seconds(t2 - t1);
    state.SetIterationTime(Seconds(t1 - t0));
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["flock_ms"] = 1000.0 * flockTotal / iterations;
  state.counters["three_passes_ms"] = 1000.0 * peerTotal / iterations;
  state.counters["flock_over_three_passes"] = peerTotal > 0 ? flockTotal / peerTotal : 0;
  state.counters["ns_per_kid"] = 1e9 * flockTotal / iterations / n;
  state.counters["grid"] = crowd.system.neighbours.usedGrid() ? 1 : 0;
  state.counters["max_difference"] = difference;  // largest gap between the two forces
  state.counters["allocsPerTick"] = static_cast<double>(allocations) / iterations;
}

// The force block's crowd: 500 kids 0.8 apart over 24 x 13, the default radii (10, 10, 3)
// reaching across most of it, so every pair is looked at.
void FlockingDefaultRadii(benchmark::State& state) { RunFlocking(state, {24, 13}, {}); }
BENCHMARK(FlockingDefaultRadii)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond);

// The beach level's radii (cohesion 3, alignment 2, separation 0.9) over 40 x 30 at 500 kids, about
// 12 neighbours each at every size: the grid.
void FlockingSmallRadii(benchmark::State& state) { RunFlocking(state, {40, 30}, {3, 2, 0.9f}); }
BENCHMARK(FlockingSmallRadii)->Arg(500)->Arg(2000)->Arg(8000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
