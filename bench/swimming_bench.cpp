// The swim work of one frame on a pond of 500 swimmers (a Rigidbody2DGroup of circle bodies):
// the height simulation and the down force of the physics tick, the state and splash systems of
// the frame, with five swimmers changing state and five splashing every tick, against the world
// step of the same bodies. Reported: both means, their ratio (goal: swim work at most 0.25 of the
// step) and heap allocations per tick (goal: 0). Clusters and their crowd dive are not measured.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/work_against_world_step.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/loop/clock.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/frame_tick/physics_time.h"
#include "mechanics/interactions/swim/swim_character.h"
#include "mechanics/interactions/swim/swim_reactions.h"
#include "mechanics/interactions/swim/water_surface_splash.h"
#include "physics/bodies/rigidbody_2d_group.h"

using namespace kestrune;
using State = SwimCharacterState::State;

namespace {

constexpr int kSwimmers = 500;
constexpr float kStep = 0.02f;


struct Pond {
  engine::Scene& scene = engine::SceneManager::CreateScene("pond");
  std::vector<std::unique_ptr<UpdateSystem>> systems;
  std::vector<SwimCharacterState*> states;
  std::vector<WaterSurfaceSplashState*> splashes;
  int next = 0;

  template <class... S>
  void Add() {
    (systems.push_back(std::make_unique<S>()), ...);
  }

  Pond() {
    scene.SetRunning(true);
    engine::Physics2D::SetGravity({0, 0});
    engine::GameObject& pond = engine::GameObject::Create("Pond", scene);
    auto& group = pond.AddComponent<Rigidbody2DGroup>();
    pond.AddComponent<SwimCharacterDownForce>();
    for (int i = 0; i < kSwimmers; ++i) {
      engine::GameObject& s = engine::GameObject::Create("Swimmer", pond);
      s.transform().SetPosition({-12.0f + 0.8f * static_cast<float>(i % 30), -8.0f + 0.8f * static_cast<float>(i / 30), 0});
      s.AddComponent<engine::CircleCollider2D>().radius = 0.35f;
      group.bodies.emplace_back(&s.AddComponent<engine::Rigidbody2D>());
      auto& state = s.AddComponent<SwimCharacterState>();
      state.currentState = state.targetState = State::Swimming;
      states.push_back(&state);
      s.AddComponent<SwimCharacterPhysics>();
      splashes.push_back(&s.AddComponent<WaterSurfaceSplashState>());
      s.AddComponent<SwimSplashFromMovement>();
      s.AddComponent<SwimCharacterColliderReferences>();
    }
    // In the order of the frame: the physics tick, then the frame's swim systems.
    Add<SwimCharacterDownForceSystem, SwimPhysicsSystem_FixedUpdate, SwimCharacterInitSystem,
        SwimSplashFromMovementSystem_Update, SwimCharacterUpdateStateSystem, SwimCharacterChangeStateSplashSystem,
        SwimCharacterChangeStatePhysicsSystem, SwimCharacterChangeStateAnimationSystem, SwimCharacterChangeStateSystem,
        WaterSurfaceSplashForceSystem, WaterSurfaceSplashSystem_Update>();
  }
  ~Pond() {
    engine::SceneManager::UnloadAll();
    engine::Physics2D::Reset();
  }
  void Tick() {
    for (int k = 0; k < 5; ++k) {
      SwimCharacterState& s = *states[static_cast<std::size_t>(next)];
      s.targetState = s.currentState == State::Swimming ? State::StartDivingDown : State::Swimming;
      splashes[static_cast<std::size_t>((next * 7) % kSwimmers)]->triggerSplash = true;
      next = (next + 1) % kSwimmers;
    }
    for (auto& system : systems) system->OnUpdate();
  }
};

void Swim500SwimmersVsWorldStep(benchmark::State& state) {
  engine::Clock::Reset();
  engine::Clock::SetFixedDeltaTime(kStep);
  PhysicsTime::dt = kStep;
  Pond pond;
  bench::MeasureWorkAgainstWorldStep(state, kStep, [&] { pond.Tick(); });
  PhysicsTime::dt = 0;
}
BENCHMARK(Swim500SwimmersVsWorldStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
