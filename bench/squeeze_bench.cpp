// The squeeze wall with 200 holes, a kid in each and one held half out of its hole, so every
// other kid is pressed and its spring's anchor moves every step. Per tick: the wall's own work
// (its frame systems and its three physics systems) against the peer, the physics step that
// follows (the world brought up to date and Box2D stepped). Allocations of the wall's work are
// counted (bench/allocation_count.h): a warm tick should make none.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_registration.h"
#include "bench/allocation_count.h"
#include "characters/entity/character_manager.h"
#include "characters/slots/slot.h"
#include "characters/spawning/spawn_components.h"
#include "engine/core/files/resources.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/core/scenes/scene.h"
#include "engine/loop/clock.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/player_loop.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/frame_tick/physics_manager.h"
#include "framework/instantiation/instantiator_component.h"
#include "framework/platform/layer_manager.h"
#include "framework/system/game.h"
#include "framework/system/system_base.h"
#include "framework/system/system_registry.h"
#include "framework/system/systems_pool.h"
#include "input/grabbing/grabbable.h"
#include "mechanics/squeeze/squeeze_character.h"
#include "mechanics/squeeze/squeeze_hole.h"
#include "mechanics/squeeze/squeeze_hole_group_spawner.h"
#include "mechanics/squeeze/squeeze_hole_utils.h"
#include "mechanics/squeeze/squeeze_pressure.h"
#include "scenes/values/int_value.h"

namespace kestrune {
namespace {

constexpr int kColumns = 20, kRows = 10;  // 200 holes, 2 units apart
constexpr double kFrameDelta = 1.0 / 60.0;
constexpr float kStep = 0.02f;  // the fixed physics step
// The game runs the frame systems once a frame and the physics systems once a fixed step: at
// 60 frames a second that is 1.2 frame runs per step, where a tick here runs each once.
constexpr double kFramesPerStep = kStep / kFrameDelta;
constexpr int kWarmUpFrames = 120;

// The wall's systems: its frame entries (UpdateSystems 194-203, 355) and its physics entries
// (PhysicsSystems 73-75), in frame order.
constexpr std::array<std::string_view, 11> kFrameSystems = {
    "SqueezeHoleGroupFromChildrenSystem_Update", "SqueezeHoleGroupSpawner.Sys", "SqueezeHoleEnterNextSystem_Update",
    "SqueezeHoleContentUpdateSystem", "SqueezeCharacterAnimationSystem_Update", "SqueezeAudio.Sys",
    "SqueezeHoleBlockedSystem_Update", "SqueezeHoleGroupOpenHolesSystem_Update", "SqueezeHoleLeaveSystem_Update",
    "SqueezeHoleAnimationSystem_Update", "SqueezeHoleDestroyBlockedSystem_Update"};
constexpr std::array<std::string_view, 3> kPhysicsSystems = {
    "SqueezePressure.SysReadFromJoint", "SqueezeHoleGroupPressure.Sys", "SqueezePressure.SysWriteToJoint"};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void RegisterGameTypesOnce() {
  static const bool registered = [] {
    RegisterGameTypes(SystemRegistry::Global());
    return true;
  }();
  (void)registered;
}

InstantiatorComponent& MakeInstantiator(engine::Scene& scene, const char* path, bool pooled) {
  engine::GameObject& object = engine::GameObject::Create(path, scene);
  if (pooled) object.AddComponent<PoolInstantiatorComponent>();
  else object.AddComponent<BasicInstantiatorComponent>();
  auto& made = object.AddComponent<InstantiatorComponent>();
  made.template_.asset = engine::Resources::Load<engine::Template>(path);
  return made;
}

class Wall200 {
 public:
  Wall200() {
    RegisterGameTypesOnce();
    engine::Clock::Reset();
    engine::Random::InitState(20261220);
    engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
    engine::Scene& scene = engine::SceneManager::CreateScene("wall");
    scene.SetRunning(true);
    engine::SceneManager::SetActiveScene(scene);
    engine::GameObject& game = engine::GameObject::Create("Game", scene);
    game.AddComponent<Game>();
    game.AddComponent<GameUpdate>();
    engine::GameObject& managers = engine::GameObject::Create("Managers", scene);
    managers.AddComponent<FrameTickManager>().fps = 24;
    managers.AddComponent<PhysicsManager>().physicsUpdateUpdateFrequency = PhysicsUpdateFrequency::FixedUpdate;
    managers.AddComponent<LayerManager>();
    auto& manager = engine::GameObject::Create("Characters", scene).AddComponent<CharacterManager>();
    manager.squeezeInstantiator = &MakeInstantiator(scene, "templates/squeeze_kid.json", true);
    manager.squeezePuppetInstantiator = &MakeInstantiator(scene, "templates/squeeze_puppet.json", false);
    engine::GameObject& wall = engine::GameObject::Create("Wall", scene);
    engine::GameObject& pulled = engine::GameObject::Create("Pulled", scene);
    wall.AddComponent<SqueezeHoleGroup>().fallingGroup = &pulled;
    wall.AddComponent<SqueezeHoleCloseWhenStuck>().openOtherHoles = true;
    wall.AddComponent<SqueezeHoleGroupPressure>();
    for (int i = 0; i < kColumns * kRows; ++i) {
      engine::GameObject& hole = engine::GameObject::Create("Hole", wall);
      hole.transform().SetPosition({2.0f * static_cast<float>(i % kColumns), 2.0f * static_cast<float>(i / kColumns), 0});
      hole.AddComponent<SqueezeHole>().wallToFlatAnim = {
          engine::Resources::Load<SpriteAnimation>("animations/squeeze/hole_wobble.json")};
      hole.AddComponent<Slot>();
      hole.AddComponent<SqueezeAnimationId>();
      hole.AddComponent<SpriteAnimationPlayer>();
      hole.AddComponent<IntValue>();
      engine::GameObject& body = engine::GameObject::Create("WallBody", hole);
      body.transform().SetLocalPosition({0, 0.125f, 0});
      body.AddComponent<engine::Rigidbody2D>().bodyType = engine::RigidbodyType2D::Static;
    }
    engine::GameObject& spawner = engine::GameObject::Create("Spawner", scene);
    spawner.AddComponent<SpawnCount>().count = kColumns * kRows;
    spawner.AddComponent<SpawnGroupTarget>().targetGroupObject = &pulled;
    spawner.AddComponent<SqueezeHoleGroupSpawner>().holeGroup = &wall;
    for (int i = 0; i < 3; ++i) engine::PlayerLoop::RunFrame(kFrameDelta);
    group_ = wall.GetComponent<SqueezeHoleGroup>();
    for (std::string_view name : kFrameSystems) frame_.push_back(Updatable(name));
    for (std::string_view name : kPhysicsSystems) physics_.push_back(Updatable(name));
  }
  ~Wall200() {
    engine::ResetEngine();
    engine::Physics2D::Reset();
  }
  Wall200(const Wall200&) = delete;
  Wall200& operator=(const Wall200&) = delete;

  // The kid of the middle hole held half out, as a finger would.
  void Hold() {
    const SqueezeHole* hole = group_->holes[static_cast<std::size_t>(kColumns * kRows / 2 + kColumns / 2)].get();
    engine::GameObject* content = hole ? SqueezeHoleContent(*hole) : nullptr;
    SqueezeInput* input = content ? squeeze::SqueezeInputOf(*content) : nullptr;
    if (!input) throw std::runtime_error("the middle hole has no kid");
    engine::GameObject& source = input->physicsSourceObject.ref();
    source.GetComponent<Grabbable>()->isGrabbed = true;
    const glm::vec3 p = hole->transform().position();
    source.GetComponent<engine::Rigidbody2D>()->SetPosition({p.x, p.y - 0.05f});
  }
  int kidsIn() const {
    int n = 0;
    for (const auto& hole : group_->holes) n += hole.get() && SqueezeHoleContent(*hole.get()) ? 1 : 0;
    return n;
  }

  struct TickTimes {
    double frame, physics, step;  // seconds: the wall's frame systems, its physics systems, the step
  };
  // One tick: the wall's frame systems, then one physics step with the wall's physics systems
  // before it.
  TickTimes Tick() {
    Hold();
    const long long before = bench::AllocationCount();
    double frame = 0, physics = 0;
    for (std::size_t i = 0; i < frame_.size() + physics_.size(); ++i) {
      const auto s0 = std::chrono::steady_clock::now();
      (i < frame_.size() ? frame_[i] : physics_[i - frame_.size()])->OnUpdate();
      const double seconds = Seconds(std::chrono::steady_clock::now() - s0);
      perSystem_[i] += seconds;
      (i < frame_.size() ? frame : physics) += seconds;
    }
    allocations_ += bench::AllocationCount() - before;
    const auto t1 = std::chrono::steady_clock::now();
    engine::Physics2D::Simulate(kStep);
    const auto t2 = std::chrono::steady_clock::now();
    return {frame, physics, Seconds(t2 - t1)};
  }
  long long allocations() const { return allocations_; }
  // Seconds spent in each of the wall's systems so far, in frame order.
  const std::array<double, kFrameSystems.size() + kPhysicsSystems.size()>& perSystem() const { return perSystem_; }
  static std::string_view SystemName(std::size_t i) {
    return i < kFrameSystems.size() ? kFrameSystems[i] : kPhysicsSystems[i - kFrameSystems.size()];
  }

 private:
  static IUpdatableSystem* Updatable(std::string_view name) {
    auto* system = dynamic_cast<IUpdatableSystem*>(&SystemsPool::active->GetOrCreateSystem(name));
    if (!system) throw std::runtime_error(std::string(name) + " is not an update system");
    return system;
  }

  SqueezeHoleGroup* group_ = nullptr;
  std::vector<IUpdatableSystem*> frame_, physics_;
  long long allocations_ = 0;
  std::array<double, kFrameSystems.size() + kPhysicsSystems.size()> perSystem_{};
};

void SqueezeWall200Holes(benchmark::State& state) {
  engine::LogCapture log;
  Wall200 wall;
  for (int i = 0; i < kWarmUpFrames; ++i) wall.Tick();
  const long long allocationsBefore = wall.allocations();
  double frame = 0, physics = 0, step = 0;
  for (auto _ : state) {
    const Wall200::TickTimes t = wall.Tick();
    frame += t.frame;
    physics += t.physics;
    step += t.step;
    state.SetIterationTime(t.frame + t.physics);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["wall_us_per_tick"] = 1e6 * (frame + physics) / n;
  state.counters["frame_us_per_tick"] = 1e6 * frame / n;
  state.counters["physics_us_per_tick"] = 1e6 * physics / n;
  state.counters["step_us_per_tick"] = 1e6 * step / n;
  state.counters["wall_over_step"] = (frame + physics) / step;
  // The same ratio at the game's rates: the wall's work of a second over the steps of a second.
  state.counters["wall_over_step_at_60fps"] = (frame * kFramesPerStep + physics) / step;
  state.counters["wall_allocs_per_tick"] = static_cast<double>(wall.allocations() - allocationsBefore) / n;
  state.counters["kids_in_holes"] = wall.kidsIn();
  state.counters["errors"] = log.Count(engine::LogLevel::Error);
  for (std::size_t i = 0; i < wall.perSystem().size(); ++i)
    std::fprintf(stderr, "%-45s %8.2f us per tick (warm-up included)\n", std::string(Wall200::SystemName(i)).c_str(),
                 1e6 * wall.perSystem()[i] / (n + kWarmUpFrames));
  const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
  for (std::size_t i = 0; i < errors.size() && i < 5; ++i) std::fprintf(stderr, "error: %s\n", errors[i].c_str());
}
BENCHMARK(SqueezeWall200Holes)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace kestrune

BENCHMARK_MAIN();
