// The physics phase of 500 walk/run characters pulled to moving targets, split into the game's
// own physics systems and the world step, so their ratio can be read on a noisy machine.
// Allocations are counted (bench/allocation_count.h): a warm tick should make none.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/game_registration.h"
#include "bench/allocation_count.h"
#include "characters/character.h"
#include "characters/character_manager.h"
#include "characters/character_physics_rigidbody_state.h"
#include "characters/character_physics_target_state.h"
#include "characters/character_target_settings.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_file.h"
#include "engine/loop/clock.h"
#include "engine/loop/player_loop.h"
#include "engine/platform/log.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/system/system_group.h"
#include "framework/system/system_registry.h"
#include "framework/system/systems_pool.h"
#include "geometry/components/require.h"

namespace kestrune {
namespace {

constexpr int kColumns = 25;
constexpr int kRows = 20;  // 500 characters
constexpr float kSpacing = 2.0f;      // bodies of radius 0.8, so neighbours touch only while circling
constexpr float kCircleRadius = 0.6f;  // of each target's path around its start
constexpr float kTurnRate = 1.5f;      // rad/s: 0.9 units/s along the path, under the speed limit of 3
constexpr float kMaxSpeed = 3.0f;
constexpr int kWarmUpTicks = 300;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One character and the start its target circles around; the phase differs between
// neighbours, so their paths cross and bodies meet.
struct Kid {
  engine::Handle<Character> character;
  glm::vec2 start;
  float phase;
};

// The playground scene without its kids (which would place and steer kids of
// their own), and 500 kids made by its walk/run instantiator in a grid.
class CharactersScene {
 public:
  CharactersScene() {
    engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
    engine::Scene& scene = engine::SceneFile::Load("scenes/playground.json");
    for (engine::GameObject* root : scene.roots())
      if (std::string_view(root->name()).starts_with("Kid")) root->SetActive(false);
    CharacterManager* manager = FirstInstance<CharacterManager>::Object();
    if (!manager) throw std::runtime_error("The playground scene has no CharacterManager");
    InstantiatorComponent& maker = manager->walkRunInstantiator.ref();
    // The instantiator is built by its system within the first frames.
    for (int frame = 0; frame < 10 && !maker.instantiator; ++frame) engine::PlayerLoop::RunFrame(1.0 / 60.0);
    for (int i = 0; i < kColumns * kRows; ++i) {
      const glm::vec2 start{kSpacing * static_cast<float>(i % kColumns - kColumns / 2),
                            kSpacing * static_cast<float>(i / kColumns - kRows / 2)};
      engine::GameObject& made = InstantiatorUtils::Create(maker, nullptr, glm::vec3(start, 0.0f));
      Character& character = RequireComponent<Character>(made, "PhysicsStepCharacters500");
      CharacterPhysicsRigidbodyStateUtils::SetCurrentMaxSpeed(character.bodyState(), kMaxSpeed);
      kids_.push_back({&character, start, 0.7f * static_cast<float>(i)});
    }
    SplitPhysicsGroup();
    prepare_ = &Updatable("PrepareFixedUpdateSystem");
    latePhysics_ = &Updatable("LateFixedUpdateSystems");
  }
  ~CharactersScene() { engine::SceneManager::UnloadAll(); }

  // Each target a little further round its circle, as DirectCharacterControl steers a kid.
  void MoveTargets(float time) {
    for (const Kid& kid : kids_) {
      Character& character = kid.character.ref();
      CharacterTargetSettings& settings = character.targetSettings();
      const float a = kTurnRate * time + kid.phase;
      settings.manualSettings.targetMode = CharacterMovementTargetMode::Position;
      settings.manualSettings.targetPosition = kid.start + kCircleRadius * glm::vec2(std::cos(a), std::sin(a));
      CharacterTargetSettingsUtils::UpdateTargetSettingsFromIntent(character.intents(), settings);
      CharacterPhysicsTargetStateUtils::UpdatePhysicsTargetState(character);
    }
  }

  // One fixed step as the engine's fixed-step phase runs it: the physics group's members in
  // order, the game's timed apart from the world step; the preparation and the late group are
  // untimed around them.
  struct Split {
    double game = 0, step = 0;
  };
  Split Tick() {
    engine::Clock::BeginFixedStep();
    prepare_->OnUpdate();
    const auto t0 = std::chrono::steady_clock::now();
    Run(before_);
    const auto t1 = std::chrono::steady_clock::now();
    Run(step_);
    const auto t2 = std::chrono::steady_clock::now();
    Run(after_);
    const auto t3 = std::chrono::steady_clock::now();
    latePhysics_->OnUpdate();
    engine::Clock::EndFixedStep();
    return {Seconds(t1 - t0) + Seconds(t3 - t2), Seconds(t2 - t1)};
  }

 private:
  static IUpdatableSystem& Updatable(std::string_view name) {
    return dynamic_cast<IUpdatableSystem&>(SystemsPool::active->GetOrCreateSystem(name));
  }

  // The built members of the physics group, cut at the world step.
  void SplitPhysicsGroup() {
    const auto& group = dynamic_cast<const SystemGroup&>(SystemsPool::active->GetOrCreateSystem("PhysicsSystems"));
    SystemBase* world = &SystemsPool::active->GetOrCreateSystem("Physics2DSimulateSystem");
    std::vector<SystemGroup::Entry>* part = &before_;
    for (const SystemGroup::Entry& entry : group.subsystems()) {
      if (entry.system == world) {
        step_.push_back(entry);
        part = &after_;
      } else {
        part->push_back(entry);
      }
    }
    if (step_.empty()) throw std::runtime_error("PhysicsSystems holds no Physics2DSimulateSystem");
  }

  // As UpdateSystemGroup runs its members.
  static void Run(const std::vector<SystemGroup::Entry>& entries) {
    for (const SystemGroup::Entry& entry : entries) {
      if (!entry.system->enabled || !entry.updatable) continue;
      entry.system->BeginProfile();
      engine::LogOnThrow([&] { return entry.system->name(); }, [&] { entry.updatable->OnUpdate(); });
      entry.system->EndProfile();
    }
  }

  std::vector<Kid> kids_;
  std::vector<SystemGroup::Entry> before_, step_, after_;
  IUpdatableSystem* prepare_ = nullptr;
  IUpdatableSystem* latePhysics_ = nullptr;
};

void PhysicsStepCharacters500(benchmark::State& state) {
  static const bool registered = [] {
    RegisterGameTypes(SystemRegistry::Global());
    return true;
  }();
  (void)registered;
  engine::Clock::Reset();
  CharactersScene scene;
  const float step = engine::Clock::fixedDeltaTime();
  int tick = 0;
  // The kids get going and their contacts and pools reach their working sizes.
  for (; tick < kWarmUpTicks; ++tick) {
    scene.MoveTargets(step * static_cast<float>(tick));
    scene.Tick();
  }
  double gameTotal = 0, stepTotal = 0;
  const long long before = bench::AllocationCount();
  for (auto _ : state) {
    scene.MoveTargets(step * static_cast<float>(tick++));
    const CharactersScene::Split split = scene.Tick();
    gameTotal += split.game;
    stepTotal += split.step;
    state.SetIterationTime(split.game + split.step);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["allocs_per_tick"] = static_cast<double>(bench::AllocationCount() - before) / n;
  state.counters["game_ms"] = 1000.0 * gameTotal / n;
  state.counters["box2d_ms"] = 1000.0 * stepTotal / n;
  state.counters["game_over_box2d"] = stepTotal > 0 ? gameTotal / stepTotal : 0;
}
BENCHMARK(PhysicsStepCharacters500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1000);

}  // namespace
}  // namespace kestrune

BENCHMARK_MAIN();
