// Walk/run characters in the playground scene. The physics phase of 500 characters pulled to
// moving targets, split into the game's own physics systems and the world step, so their ratio
// can be read on a noisy machine; and whole frames of 100 to 1,000 kids walking to random
// points on one core. Allocations are counted (bench/allocation_count.h): a warm tick or frame
// should make none.

#include <benchmark/benchmark.h>

#include <chrono>
#include <box2d/b2_body.h>
#include <box2d/b2_world.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <tbb/global_control.h>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/game_registration.h"
#include "bench/allocation_count.h"
#include "characters/entity/character.h"
#include "characters/entity/character_manager.h"
#include "characters/entity/character_physics_object.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/entity/character_representation.h"
#include "characters/groups/character_group.h"
#include "characters/input/character_input_object.h"
#include "characters/input/character_input_object_state.h"
#include "characters/movement/character_physics_target_state.h"
#include "characters/movement/character_target_settings.h"
#include "characters/movement/character_visual_target_state.h"
#include "characters/spawning/character_spawn_utils.h"
#include "characters/spawning/spawn_components.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_utils.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/loop/clock.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/player_loop.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/system/component_fsm.h"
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

void RegisterGameTypesOnce() {
  static const bool registered = [] {
    RegisterGameTypes(SystemRegistry::Global());
    return true;
  }();
  (void)registered;
}

// The playground scene without its own kids (which would place and steer kids of their own),
// and count kids made by its walk/run instantiator in a grid of the given columns, kSpacing
// apart and centred on the origin. The engine is reset when it goes.
class PlaygroundKids {
 public:
  struct Kid {
    engine::Handle<Character> character;
    glm::vec2 start;
  };

  PlaygroundKids(int count, int columns) : columns_(columns), rows_((count + columns - 1) / columns) {
    RegisterGameTypesOnce();
    engine::Clock::Reset();
    engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
    engine::Scene& scene = engine::SceneFile::Load("scenes/playground.json");
    for (engine::GameObject* root : scene.roots())
      if (std::string_view(root->name()).starts_with("Kid")) root->SetActive(false);
    CharacterManager* manager = FirstInstance<CharacterManager>::Object();
    if (!manager) throw std::runtime_error("The playground scene has no CharacterManager");
    InstantiatorComponent& maker = manager->walkRunInstantiator.ref();
    // The instantiator is built by its system within the first frames.
    for (int frame = 0; frame < 10 && !maker.instantiator; ++frame) engine::PlayerLoop::RunFrame(1.0 / 60.0);
    // The kids are spawned as a scene's spawner makes them: into a group, each entering Idle.
    engine::GameObject& spawner = engine::GameObject::Create("Kids", scene);
    spawner.AddComponent<CharacterGroup>();
    spawner.AddComponent<SpawnGroupTarget>().targetGroupObject = &spawner;
    spawner.AddComponent<SpawnInstantiatorReference>().instantiatorObject = &maker.gameObject();
    spawner.AddComponent<CharacterRepresentationTypeComponent>().type = CharacterRepresentationType::WalkRun;
    std::vector<glm::vec2> starts;
    for (int i = 0; i < count; ++i)
      starts.push_back(kSpacing * glm::vec2(static_cast<float>(i % columns_ - columns_ / 2),
                                            static_cast<float>(i / columns_ - rows_ / 2)));
    FastList<engine::GameObject*> made(count);
    CharacterSpawnUtils::Spawn(spawner, starts, &made);
    for (int i = 0; i < made.Count(); ++i)
      kids_.push_back({&RequireComponent<Character>(*made[i], "PlaygroundKids"), starts[static_cast<std::size_t>(i)]});
  }
  ~PlaygroundKids() {
    engine::ResetEngine();
    engine::Physics2D::Reset();
  }
  PlaygroundKids(const PlaygroundKids&) = delete;
  PlaygroundKids& operator=(const PlaygroundKids&) = delete;

  const std::vector<Kid>& kids() const { return kids_; }
  // The grid's cells, world units: the lowest and the highest cell centre.
  glm::vec2 gridMin() const { return kSpacing * glm::vec2(-columns_ / 2, -rows_ / 2); }
  glm::vec2 gridMax() const { return kSpacing * glm::vec2(columns_ - 1 - columns_ / 2, rows_ - 1 - rows_ / 2); }

 private:
  int columns_, rows_;
  std::vector<Kid> kids_;
};

// One character and the start its target circles around; the phase differs between
// neighbours, so their paths cross and bodies meet.
struct Kid {
  engine::Handle<Character> character;
  glm::vec2 start;
  float phase;
};

// 500 kids in a 25 x 20 grid, each with a speed limit of kMaxSpeed.
class CharactersScene {
 public:
  CharactersScene() : playground_(kColumns * kRows, kColumns) {
    for (const PlaygroundKids::Kid& made : playground_.kids()) {
      CharacterPhysicsRigidbodyStateUtils::SetCurrentMaxSpeed(made.character.ref().bodyState(), kMaxSpeed);
      kids_.push_back({made.character, made.start, 0.7f * static_cast<float>(kids_.size())});
    }
    SplitPhysicsGroup();
    prepare_ = &Updatable("PrepareFixedUpdateSystem");
    latePhysics_ = &Updatable("LateFixedUpdateSystems");
  }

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

  PlaygroundKids playground_;
  std::vector<Kid> kids_;
  std::vector<SystemGroup::Entry> before_, step_, after_;
  IUpdatableSystem* prepare_ = nullptr;
  IUpdatableSystem* latePhysics_ = nullptr;
};

void PhysicsStepCharacters500(benchmark::State& state) {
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

constexpr double kFrameDelta = 1.0 / 60.0;
constexpr int kWarmUpFrames = 240;     // 4 s of game time: every kid on its way
constexpr float kTargetMargin = 4.0f;  // targets range this far beyond the grid, world units
constexpr float kMinTargetTime = 2.0f;  // s; a kid gets a new target after a random time in this range
constexpr float kMaxTargetTime = 5.0f;
constexpr std::uint32_t kSeed = 20261218;

// Kids walking to random points in a rectangle around their grid, spawned into Idle and
// steered through its manual target settings, as DirectCharacterControl steers a kid. A kid
// gets a new point once it stands there (idle, both reach states Reached) or when its time for
// the point is up.
class WalkingKids {
 public:
  explicit WalkingKids(int count)
      : playground_(count, static_cast<int>(std::ceil(std::sqrt(1.25 * count)))),
        low_(playground_.gridMin() - kTargetMargin),
        high_(playground_.gridMax() + kTargetMargin) {
    engine::Random::InitState(kSeed);
    for (const PlaygroundKids::Kid& made : playground_.kids()) walkers_.push_back({made.character, {}, 0.0f});
  }

  // Before a frame, as a controller in the frame would: each kid's target, re-chosen when due.
  void Steer() {
    const float time = engine::Clock::time();
    for (Walker& walker : walkers_) {
      Character& character = walker.character.ref();
      if (time >= walker.until || StandsAtTarget(character)) {
        walker.target = {engine::Random::Range(low_.x, high_.x), engine::Random::Range(low_.y, high_.y)};
        walker.until = time + engine::Random::Range(kMinTargetTime, kMaxTargetTime);
      }
      CharacterTargetSettings& settings = character.targetSettings();
      settings.manualSettings.targetMode = CharacterMovementTargetMode::Position;
      settings.manualSettings.targetPosition = walker.target;
      CharacterTargetSettingsUtils::UpdateTargetSettingsFromIntent(character.intents(), settings);
      CharacterPhysicsTargetStateUtils::UpdatePhysicsTargetState(character);
      CharacterVisualTargetStateUtils::UpdateVisualTargetState(character);
    }
  }

  // Every kid's sprite pose and the poses Box2D holds for its body and its input object, bit
  // for bit (FNV-1a): two builds whose frames play out alike print the same digest.
  std::uint64_t PoseDigest() const {
    std::uint64_t h = 14695981039346656037ull;
    const auto add = [&h](float value) {
      std::uint32_t bits = 0;
      std::memcpy(&bits, &value, sizeof bits);
      for (int i = 0; i < 4; ++i) h = (h ^ ((bits >> (8 * i)) & 0xffu)) * 1099511628211ull;
    };
    const auto addBody = [&add](const engine::Rigidbody2D* rb) {
      const b2Body* body = rb ? rb->body() : nullptr;
      if (!body) {
        add(-1.0f);
        return;
      }
      add(body->GetPosition().x);
      add(body->GetPosition().y);
      add(body->GetAngle());
    };
    for (const Walker& walker : walkers_) {
      const Character& character = walker.character.ref();
      const engine::Transform& t = character.transform();
      for (int i = 0; i < 3; ++i) add(t.position()[i]);
      for (int i = 0; i < 4; ++i) add(t.rotation()[i]);
      const CharacterPhysicsObject* physics = character.bodyState().physicsObject.get();
      addBody(physics ? physics->physicsRigidbody() : nullptr);
      const CharacterInputObjectState* input = character.inputObjectState.get();
      const CharacterInputObject* object = input ? input->inputObject.get() : nullptr;
      addBody(object ? object->physicsRigidbody() : nullptr);
    }
    return h;
  }

 private:
  struct Walker {
    engine::Handle<Character> character;
    glm::vec2 target;
    float until;  // game time at which the kid gets a new target anyway, s
  };

  static bool StandsAtTarget(const Character& character) {
    const ComponentFSM& fsm = character.animationFsm.ref();
    return dynamic_cast<const CharacterStateIdle*>(fsm.currentState()) &&
           character.targetState().positionReachState == TargetReachState::Reached &&
           character.visualTargetState().positionReachState == TargetReachState::Reached;
  }

  PlaygroundKids playground_;
  glm::vec2 low_, high_;
  std::vector<Walker> walkers_;
};

// One whole frame of the playground with walking kids, drawing left out (no render hook is
// set): every group of the frame, with the fixed-step physics on the frames it falls due.
void FrameWalkingCharacters(benchmark::State& state) {
  const tbb::global_control oneCore(tbb::global_control::max_allowed_parallelism, 1);
  WalkingKids kids(static_cast<int>(state.range(0)));
  for (int frame = 0; frame < kWarmUpFrames; ++frame) {
    kids.Steer();
    engine::PlayerLoop::RunFrame(kFrameDelta);
  }
  double total = 0;
  double contacts = 0;  // Box2D's contacts (touching or only near) after each frame, summed
  double stepMs = 0;    // Box2D's own timing of its world steps in the measured frames, summed
  const long long before = bench::AllocationCount();
  for (auto _ : state) {
    kids.Steer();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();
    const std::uint64_t steps = physics.stepCount();
    const auto t0 = std::chrono::steady_clock::now();
    engine::PlayerLoop::RunFrame(kFrameDelta);
    const double seconds = Seconds(std::chrono::steady_clock::now() - t0);
    total += seconds;
    state.SetIterationTime(seconds);
    contacts += physics.world().GetContactCount();
    // At 60 frames a second and 50 steps a second a frame makes one step or none.
    if (physics.stepCount() != steps) stepMs += physics.world().GetProfile().step;
  }
  // Taken before the counters are set, which allocate their names.
  const long long allocations = bench::AllocationCount() - before;
  const double n = static_cast<double>(state.iterations());
  const double count = static_cast<double>(state.range(0));
  state.counters["ms_per_frame"] = 1000.0 * total / n;
  state.counters["us_per_kid"] = 1e6 * total / n / count;
  // The world step's work per kid follows this; it tells a denser crowd from a slower step.
  state.counters["contacts_per_kid"] = contacts / n / count;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  // The peer in the same process: Box2D's step of the same world, which the game's side can't
  // make cheaper; the ratio moves less with the machine's load than the frame time does.
  state.counters["box2d_ms_per_frame"] = stepMs / n;
  state.counters["frame_over_box2d"] = stepMs > 0 ? 1000.0 * total / stepMs : 0;
  // Too many digits for a counter: printed, for comparing the poses of two builds.
  std::fprintf(stderr, "FrameWalkingCharacters/%lld pose digest %016llx\n", static_cast<long long>(state.range(0)),
               static_cast<unsigned long long>(kids.PoseDigest()));
}
BENCHMARK(FrameWalkingCharacters)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);


// One CharacterSpawnUtils::Spawn of 1,000 kids with the crowd's walk/run settings (reset
// positions outside the view, a walk back to the spawn point, random radius and look angle),
// from a warm pool. The measured time is the spawn; the kids go back to their pool between
// iterations, untimed. allocs_per_spawn counts what one spawn allocates (objects come from the
// pool, so this is the intents, the reset arrays and what the states start).
void SpawnWalkRun1000(benchmark::State& state) {
  RegisterGameTypesOnce();
  engine::Clock::Reset();
  engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
  engine::Scene& scene = engine::SceneFile::Load("scenes/crowd.json");
  engine::GameObject* spawner = nullptr;
  for (engine::GameObject* root : scene.roots())
    if (root->name() == "Crowd") spawner = root;
  if (!spawner) throw std::runtime_error("The crowd scene has no Crowd spawner");
  if (auto* once = spawner->GetComponent<SpawnCount>()) once->count = 0;  // its own crowd stays unmade
  for (int frame = 0; frame < 10; ++frame) engine::PlayerLoop::RunFrame(1.0 / 60.0);
  constexpr int kCount = 1000;
  std::vector<glm::vec2> positions;
  for (int i = 0; i < kCount; ++i)
    positions.push_back({0.5f * static_cast<float>(i % 40 - 20), 0.5f * static_cast<float>(i / 40 - 12)});
  FastList<engine::GameObject*> made(kCount);
  const auto release = [&] {
    for (int i = 0; i < made.Count(); ++i) InstantiatorUtils::Destroy(*made[i]);
  };
  CharacterSpawnUtils::Spawn(*spawner, positions, &made);  // warms the pool
  release();
  long long allocations = 0;
  int spawns = 0;
  for (auto _ : state) {
    const long long before = bench::AllocationCount();
    const auto t0 = std::chrono::steady_clock::now();
    CharacterSpawnUtils::Spawn(*spawner, positions, &made);
    const auto t1 = std::chrono::steady_clock::now();
    allocations += bench::AllocationCount() - before;
    ++spawns;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    release();
  }
  state.counters["allocs_per_spawn"] = static_cast<double>(allocations) / spawns;
  engine::ResetEngine();
  engine::Physics2D::Reset();
}
BENCHMARK(SpawnWalkRun1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace kestrune


BENCHMARK_MAIN();
