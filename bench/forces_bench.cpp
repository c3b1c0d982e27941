// The force work of one physics tick on a crowd of 500 kids (a Rigidbody2DGroup of circle
// bodies) with every force source that works on a body group, flocking among them, integrated
// and written back, against the world step of the same bodies. Reported: both means, their
// ratio (goal: force work at most 0.25 of the step) and heap allocations per tick (goal: 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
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

}  // namespace

BENCHMARK_MAIN();
