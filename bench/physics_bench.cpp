// Physics steps of the game against bare Box2D steps of the same world, reported as ratios:
// 1,000 dynamic circles on a ground through the game's fixed-step groups, and 10,000 resting
// static boxes through the physics world's own step.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <chrono>

#include "app/game_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/loop/clock.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/system/game.h"
#include "framework/frame_tick/physics_manager.h"
#include "framework/system/system_registry.h"
#include "framework/system/systems_pool.h"

using namespace kestrune;

namespace {

constexpr int kCircles = 1000;
constexpr float kStep = 0.02f;
constexpr float kRadius = 0.25f;

b2Vec2 CirclePosition(int i) { return {-12.0f + 0.6f * static_cast<float>(i % 40), 1.0f + 0.6f * static_cast<float>(i / 40)}; }

// The same world in plain Box2D: a static ground box and the circles with mass 1.
struct BareWorld {
  b2World world{b2Vec2(0, -9.81f)};
  BareWorld() {
    b2BodyDef groundDef;
    b2PolygonShape groundShape;
    groundShape.SetAsBox(15, 0.5f);
    world.CreateBody(&groundDef)->CreateFixture(&groundShape, 0);
    b2CircleShape circle;
    circle.m_radius = kRadius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f / (b2_pi * kRadius * kRadius);
    fixture.friction = 0.4f;
    for (int i = 0; i < kCircles; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = CirclePosition(i);
      def.angularDamping = 0.05f;
      world.CreateBody(&def)->CreateFixture(&fixture);
    }
  }
};

// The game: bootstrap, physics mode and the circles as scene objects.
struct GameWorld {
  engine::Scene& scene = engine::SceneManager::CreateScene("bench");
  IUpdatableSystem* fixed = nullptr;
  IUpdatableSystem* lateFixed = nullptr;
  GameWorld() {
    scene.SetRunning(true);
    engine::GameObject& game = engine::GameObject::Create("Game", scene);
    game.AddComponent<Game>();
    engine::GameObject::Create("Physics", scene).AddComponent<PhysicsManager>();
    engine::GameObject& ground = engine::GameObject::Create("Ground", scene);
    ground.AddComponent<engine::BoxCollider2D>().size = {30, 1};
    for (int i = 0; i < kCircles; ++i) {
      engine::GameObject& o = engine::GameObject::Create("Circle", scene);
      const b2Vec2 p = CirclePosition(i);
      o.transform().SetPosition({p.x, p.y, 0});
      o.AddComponent<engine::CircleCollider2D>().radius = kRadius;
      o.AddComponent<engine::Rigidbody2D>();
    }
    fixed = &dynamic_cast<IUpdatableSystem&>(SystemsPool::active->GetOrCreateSystem("FixedUpdateSystems"));
    lateFixed = &dynamic_cast<IUpdatableSystem&>(SystemsPool::active->GetOrCreateSystem("LateFixedUpdateSystems"));
  }
  ~GameWorld() { engine::SceneManager::UnloadAll(); }
  void Step() {
    // As the engine's fixed-step phase does: clock step, the game's groups around it.
    engine::Clock::BeginFixedStep();
    fixed->OnUpdate();
    lateFixed->OnUpdate();
    engine::Clock::EndFixedStep();
  }
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Times the game's step and the bare world's step in turn, each iteration; the game's is the
// measured time, and both means and their ratio are reported.
template <class Game, class Bare>
void TimeGameAgainstBare(benchmark::State& state, Game&& gameStep, Bare&& bareStep) {
  double gameTotal = 0, bareTotal = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    gameStep();
    auto t1 = std::chrono::steady_clock::now();
    bareStep();
    auto t2 = std::chrono::steady_clock::now();
    gameTotal += Seconds(t1 - t0);
    bareTotal += Seconds(t2 - t1);
    state.SetIterationTime(Seconds(t1 - t0));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bare_ms"] = 1000.0 * bareTotal / n;
  state.counters["game_ms"] = 1000.0 * gameTotal / n;
  state.counters["game_over_bare"] = bareTotal > 0 ? gameTotal / bareTotal : 0;
}

void PhysicsStepGameVsBare1000Circles(benchmark::State& state) {
  static const bool registered = [] {
    RegisterGameTypes(SystemRegistry::Global());
    return true;
  }();
  (void)registered;
  engine::Clock::Reset();
  engine::Clock::SetFixedDeltaTime(kStep);
  GameWorld game;
  BareWorld bare;
  // Both worlds take the same step in turn, so they stay in the same state of settling.
  TimeGameAgainstBare(state, [&] { game.Step(); }, [&] { bare.world.Step(kStep, 8, 3); });
}
BENCHMARK(PhysicsStepGameVsBare1000Circles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

constexpr int kBoxes = 10000;

b2Vec2 BoxPosition(int i) { return {2.0f * static_cast<float>(i % 100), 2.0f * static_cast<float>(i / 100)}; }

// 10,000 unit boxes without bodies of their own, as the scenery of a big level: nothing moves,
// so the step should cost what Box2D's own walk over its bodies costs.
void PhysicsStepGameVsBare10kStaticBoxes(benchmark::State& state) {
  engine::Scene& scene = engine::SceneManager::CreateScene("boxes");
  scene.SetRunning(true);
  for (int i = 0; i < kBoxes; ++i) {
    engine::GameObject& o = engine::GameObject::Create("Box", scene);
    const b2Vec2 p = BoxPosition(i);
    o.transform().SetPosition({p.x, p.y, 0});
    o.AddComponent<engine::BoxCollider2D>();
  }
  b2World bare(b2Vec2(0, -9.81f));
  for (int i = 0; i < kBoxes; ++i) {
    b2BodyDef def;
    def.position = BoxPosition(i);
    b2PolygonShape shape;
    shape.SetAsBox(0.5f, 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.friction = 0.4f;
    bare.CreateBody(&def)->CreateFixture(&fixture);
  }
  engine::Physics2D::Simulate(kStep);  // builds the fixtures
  bare.Step(kStep, 8, 3);
  TimeGameAgainstBare(state, [] { engine::Physics2D::Simulate(kStep); }, [&] { bare.Step(kStep, 8, 3); });
  engine::SceneManager::UnloadAll();
}
BENCHMARK(PhysicsStepGameVsBare10kStaticBoxes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

}  // namespace

BENCHMARK_MAIN();
