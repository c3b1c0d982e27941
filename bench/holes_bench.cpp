// The game's work of one physics tick and one frame on 500 divers in a pond with four simple
// holes: the diver forces and angle springs, the hole selection and tests, the contents,
// openness and effect appliers, the hole effector and the to-hole force on a buffer of the same
// bodies, against the world step of those bodies. Reported: both means, their ratio (goal: the
// game's work at most 0.25 of the step) and heap allocations per tick (goal: 0).
#include <benchmark/benchmark.h>

#include <cxxabi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "bench/work_against_world_step.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/loop/clock.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/update_system.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "mechanics/interactions/dive/dive_character.h"
#include "mechanics/interactions/holes/force_to_hole.h"
#include "mechanics/interactions/holes/hole_effector_2d.h"
#include "mechanics/interactions/holes/simple_hole.h"
#include "mechanics/interactions/holes/simple_hole_character.h"
#include "mechanics/interactions/holes/simple_hole_effects.h"
#include "physics/bodies/rigidbody_2d_group.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_buffer_rigidbody_io.h"
#include "physics/springs/spring_components.h"

using namespace kestrune;

namespace {

constexpr int kDivers = 500;
constexpr float kStep = 0.02f;


struct Pond {
  engine::Scene& scene = engine::SceneManager::CreateScene("pond");
  std::vector<std::unique_ptr<UpdateSystem>> systems;

  template <class... S>
  void Add() {
    (systems.push_back(std::make_unique<S>()), ...);
  }

  Pond() {
    scene.SetRunning(true);
    engine::Physics2D::SetGravity({0, 0});
    std::vector<engine::GameObject*> holes;
    for (int h = 0; h < 4; ++h) {
      engine::GameObject& hole = engine::GameObject::Create("Hole", scene);
      holes.push_back(&hole);
      hole.transform().SetPosition({-9.0f + 6.0f * static_cast<float>(h), 0, 0});
      hole.AddComponent<SimpleHoleContents>();
      hole.AddComponent<WorldRectangle>().rect = Rectangle(-11.0f + 6.0f * static_cast<float>(h), -1.2f, 4, 2.4f);
      hole.AddComponent<Spring1DComponent>().springSettings = {60, 0.4f};
      hole.AddComponent<SimpleHoleOpenState>();
      hole.AddComponent<SimpleHoleOpenIfObjectsAreNear>();
      hole.AddComponent<SimpleHoleTransform>();
      engine::GameObject& rim = engine::GameObject::Create("Rim", hole);
      rim.SetLayer(4);  // the holes' layer, the only one the divers look on
      auto& circle = rim.AddComponent<engine::CircleCollider2D>();
      circle.radius = 1.3f;
      circle.isTrigger = true;
      hole.AddComponent<SimpleHoleDestroyContents>().holeObject = &hole;
      hole.AddComponent<HoleEffector2D>();
      hole.AddComponent<HoleOpenToHoleEffector>().holeObject = &hole;
    }
    engine::GameObject& divers = engine::GameObject::Create("Divers", scene);
    auto& group = divers.AddComponent<Rigidbody2DGroup>();
    for (int i = 0; i < kDivers; ++i) {
      engine::GameObject& d = engine::GameObject::Create("Diver", divers);
      d.transform().SetPosition({-12.0f + 0.8f * static_cast<float>(i % 30), -8.0f + 0.8f * static_cast<float>(i / 30), 0});
      d.AddComponent<engine::CircleCollider2D>().radius = 0.35f;
      auto& body = d.AddComponent<engine::Rigidbody2D>();
      body.linearDrag = 1;
      group.bodies.emplace_back(&body);
      auto& target = d.AddComponent<DiveCharacterMovementTarget>();
      target.targetActive = true;
      target.targetPos = {0, -30};
      d.AddComponent<DiveCharacterSlowdownForce>().doSlowdown = true;
      d.AddComponent<DiveCharacterRotationSpring>();
      d.AddComponent<SimpleHoleReference>();
      auto& selector = d.AddComponent<SimpleHoleSelector>();
      selector.viewRadius = 4.5f;
      selector.layerMask = 1u << 4;
      d.AddComponent<SimpleHoleObjectState>();
      d.AddComponent<SimpleHoleObjectStatePrecise>();
    }
    // Every hole's effector works on the whole group.
    for (engine::GameObject* hole : holes) hole->AddComponent<Rigidbody2DGroup>().bodies = group.bodies;
    divers.AddComponent<ForceBuffer>();
    auto& toHole = divers.AddComponent<ForceBufferForce_ToHole>();
    toHole.inputAngles = {30, 200};
    toHole.pushForceMultiplier = 5;
    divers.AddComponent<ForceBufferForce_ToHoleInputVelocities>().angleVelocities = {20, -10};

    // In the order of the physics tick, then the frame's hole systems.
    Add<ForceBufferForce_ToHoleInputVelocities::Sys, HoleOpenToHoleEffector::Sys, ForceBuffer_ReadFromRigidbody2dGroup,
        ForceBufferForce_ToHole::Sys, ForceBuffer_WriteToRigidbody2dGroup, HoleEffector2DSystem,
        DiveCharacterMovementTarget::Sys, DiveCharacterSlowdownForce::Sys, DiveCharacterRotationSpring::PhysicsSys,
        Spring1DComponent::PhysicsSys, SimpleHoleContents::Sys, SimpleHoleOpenIfObjectsAreNear::Sys,
        SimpleHoleSelector::Sys, SimpleHoleOpenState::InterpolateSys, SimpleHoleObjectStatePrecise::Sys,
        SimpleHoleTransform::Sys>();
  }
  ~Pond() {
    engine::SceneManager::UnloadAll();
    engine::Physics2D::Reset();
  }
  // Runs every system once, timing each (seconds summed in perSystem).
  void Work() {
    if (perSystem.size() != systems.size()) perSystem.assign(systems.size(), 0.0);
    for (std::size_t i = 0; i < systems.size(); ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      systems[i]->OnUpdate();
      perSystem[i] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
  }
  std::vector<double> perSystem;

  // The time of each system a tick, warm-up ticks included, on stderr.
  void PrintPerSystem(long long ticks) const {
    for (std::size_t i = 0; i < perSystem.size(); ++i) {
      int status = 0;
      char* name = abi::__cxa_demangle(typeid(*systems[i]).name(), nullptr, nullptr, &status);
      std::fprintf(stderr, "%-55s %8.1f us per tick\n", status == 0 ? name : typeid(*systems[i]).name(),
                   1e6 * perSystem[i] / static_cast<double>(ticks));
      std::free(name);
    }
  }
};

void Holes500DiversHolesEffectsToHoleVsWorldStep(benchmark::State& state) {
  engine::Clock::Reset();
  engine::Clock::SetFixedDeltaTime(kStep);
  PhysicsTime::dt = kStep;
  Pond pond;
  bench::MeasureWorkAgainstWorldStep(state, kStep, [&] { pond.Work(); });
  pond.PrintPerSystem(static_cast<long long>(state.iterations()) + 5);
  PhysicsTime::dt = 0;
}
BENCHMARK(Holes500DiversHolesEffectsToHoleVsWorldStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
