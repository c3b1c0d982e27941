// Ten fingers over 500 walking kids: the input block, the input states and feedback of the kids
// and their group, the scene's input schemes, the input sample lists and the feedback sounds,
// timed within whole frames whose other systems run untimed. Allocations are counted
// (bench/allocation_count.h): a warm frame should make none.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tbb/global_control.h>
#include <unordered_set>
#include <vector>

#include "animation_sound/game_sound/input_feedback_audio.h"
#include "app/game_registration.h"
#include "bench/allocation_count.h"
#include "characters/entity/character.h"
#include "characters/entity/character_manager.h"
#include "characters/entity/character_representation.h"
#include "characters/groups/character_group.h"
#include "characters/groups/character_group_input_state.h"
#include "characters/input/character_input_object.h"
#include "characters/input/character_input_object_state.h"
#include "characters/movement/character_physics_target_state.h"
#include "characters/movement/character_target_settings.h"
#include "characters/movement/character_visual_target_state.h"
#include "characters/spawning/character_spawn_utils.h"
#include "characters/spawning/spawn_components.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/input/input_device.h"
#include "engine/loop/clock.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/player_loop.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "framework/system/game.h"
#include "framework/system/system_group.h"
#include "framework/system/system_registry.h"
#include "framework/system/systems_pool.h"
#include "geometry/components/require.h"
#include "input/handles/input_event.h"
#include "input/handles/input_manager.h"
#include "input/schemes/input_state.h"
#include "input/input_systems.h"

namespace kestrune {
namespace {

constexpr int kColumns = 25;
constexpr int kRows = 20;  // 500 kids, 2 units apart
constexpr float kSpacing = 2.0f;
constexpr int kFingers = 10;
constexpr float kFingerRadius = 4.0f;  // of each finger's circle, world units
constexpr float kFingerTurnRate = 0.8f;  // rad/s: about 3 units/s, a child's slow swipe
constexpr float kTargetMargin = 4.0f;    // kid targets range this far beyond the grid
constexpr float kMinTargetTime = 2.0f;   // s; a kid gets a new target after a random time in this range
constexpr float kMaxTargetTime = 5.0f;
constexpr int kFramesPerFeedback = 6;    // a feedback sound asked for ten times a second
constexpr double kFrameDelta = 1.0 / 60.0;
constexpr int kWarmUpFrames = 600;  // 10 s: every finger has crossed kids, every list at its working size
constexpr std::uint32_t kSeed = 20261220;

// The timed systems besides the input block: the input states and feedback (57 - 59), the
// schemes (132), the sample lists (153 - 155) and the feedback sounds (374).
constexpr std::array<std::string_view, 8> kTimedSystems = {
    "InputStateUpdateSystem",       "InputFeedbackUpdateSystem", "CharacterGroupInputState.Sys",
    "InputSchemeSystem",            "InputList2D.ClearSys",      "InputList_MouseInput.Sys",
    "InputList_ArtificialInputs.Sys", "InputFeedbackAudio.Sys"};

// The scene's input object besides the playground's input manager: the schemes with what they
// act on, the feedback sounds, and an input sample list fed by the pointers and by the action.
// The chosen schemes leave the walking kids as they are: none of them is kinematic, none falls
// down a hole, the action is never started by anything but the taps and so stays requested.
const char* const kInputObjects = R"([
  { "id": 1, "name": "Schemes", "components": [
      { "type": "Input_ReleaseKinematic" }, { "type": "KinematicRelease" },
      { "type": "Input_FallingCharacters" },
      { "type": "Input_RotateAndScale", "rotateAndScaleObject": { "ref": 2 } },
      { "type": "Input_StartAction", "actionObject": { "ref": 4 } },
      { "type": "InputFeedbackAudio",
        "soundDefinitions": [ { "asset": "sounds/feedback_tap.json" }, { "asset": "sounds/feedback_up.json" } ] } ] },
  { "id": 2, "name": "Turning", "components": [
      { "type": "Position2DList" }, { "type": "RotateAndScalePositions", "positionsSourceObject": { "ref": 3 } } ] },
  { "id": 3, "name": "Shape", "components": [
      { "type": "Position2DList", "positions": [ [1, 0], [0, 1], [-1, 0], [0, -1] ] } ] },
  { "id": 4, "name": "Action", "components": [
      { "type": "ActionState" }, { "type": "ActionTarget" }, { "type": "Position2D" },
      { "type": "InputList_ArtificialInputs", "targetObject": { "ref": 5 } } ] },
  { "id": 5, "name": "Samples", "components": [ { "type": "InputList2D" }, { "type": "InputList_MouseInput" } ] }
])";

void RegisterGameTypesOnce() {
  static const bool registered = [] {
    RegisterGameTypes(SystemRegistry::Global());
    return true;
  }();
  (void)registered;
}

// Finger i's world point at game time t: circles over different parts of the grid, each
// starting at its own angle.
glm::vec2 FingerPoint(int i, float t) {
  const glm::vec2 centre{-18.0f + 9.0f * static_cast<float>(i % 5), -9.0f + 18.0f * static_cast<float>(i / 5)};
  const float a = kFingerTurnRate * t + 0.628f * static_cast<float>(i);
  return centre + kFingerRadius * glm::vec2(std::cos(a), std::sin(a));
}

// Ten fingers held down and moving, given in screen pixels through the game camera.
class TenFingers : public engine::InputDevice {
 public:
  explicit TenFingers(const engine::Camera& camera) : camera_(camera) {}
  bool touchSupported() override { return true; }
  bool mousePresent() override { return false; }
  glm::vec2 mousePosition() override { return {0, 0}; }
  bool GetMouseButton(int) override { return false; }
  std::span<const engine::Touch> touches() override {
    const float t = engine::Clock::time();
    for (int i = 0; i < kFingers; ++i) {
      const glm::vec2 world = FingerPoint(i, t);
      const glm::vec3 screen = camera_.WorldToScreenPoint({world.x, world.y, 0});
      touches_[static_cast<std::size_t>(i)] = {i, {screen.x, screen.y}, engine::TouchPhase::Moved};
    }
    return touches_;
  }
  bool GetKeyDown(engine::KeyCode) override { return false; }
  bool anyKeyDown() override { return false; }

 private:
  const engine::Camera& camera_;
  std::array<engine::Touch, kFingers> touches_{};
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The playground with 500 walking kids spawned in a grid, the input objects above and ten
// fingers. The frame's UpdateSystems run through Run(), which times the input systems apart
// from the rest; the engine is reset when it goes.
class FingersOverKids {
 public:
  FingersOverKids() {
    RegisterGameTypesOnce();
    engine::Clock::Reset();
    engine::Random::InitState(kSeed);
    engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
    engine::Scene& scene = engine::SceneFile::Load("scenes/playground.json");
    for (engine::GameObject* root : scene.roots())
      if (std::string_view(root->name()).starts_with("Kid")) root->SetActive(false);
    CharacterManager* manager = FirstInstance<CharacterManager>::Object();
    if (!manager) throw std::runtime_error("The playground scene has no CharacterManager");
    InstantiatorComponent& maker = manager->walkRunInstantiator.ref();
    // The game starts in the first frame; the instantiator is built by its system within the first few.
    engine::PlayerLoop::RunFrame(kFrameDelta);
    for (int frame = 0; frame < 10 && !maker.instantiator; ++frame) engine::PlayerLoop::RunFrame(kFrameDelta);

    engine::GameObject& group = engine::GameObject::Create("Kids", scene);
    group.AddComponent<CharacterGroup>();
    group.AddComponent<CharacterGroupInputState>();
    group.AddComponent<SpawnGroupTarget>().targetGroupObject = &group;
    group.AddComponent<SpawnInstantiatorReference>().instantiatorObject = &maker.gameObject();
    group.AddComponent<CharacterRepresentationTypeComponent>().type = CharacterRepresentationType::WalkRun;
    std::vector<glm::vec2> starts;
    for (int i = 0; i < kColumns * kRows; ++i)
      starts.push_back(kSpacing * glm::vec2(static_cast<float>(i % kColumns - kColumns / 2),
                                            static_cast<float>(i / kColumns - kRows / 2)));
    FastList<engine::GameObject*> made(kColumns * kRows);
    CharacterSpawnUtils::Spawn(group, starts, &made);
    for (int i = 0; i < made.Count(); ++i)
      walkers_.push_back({&RequireComponent<Character>(*made[i], "FingersOverKids"), {}, 0.0f});
    low_ = kSpacing * glm::vec2(-kColumns / 2, -kRows / 2) - kTargetMargin;
    high_ = kSpacing * glm::vec2(kColumns - 1 - kColumns / 2, kRows - 1 - kRows / 2) + kTargetMargin;

    engine::LoadContext ctx("input_schemes_bench");
    engine::Scene& inputScene = engine::SceneManager::CreateScene("input");
    engine::SceneFile::BuildObjects(nlohmann::json::parse(kInputObjects), inputScene, ctx);
    inputScene.SetRunning(true);
    for (engine::GameObject* root : inputScene.roots())
      if (root->name() == "Schemes") schemes_ = root;

    InputManager* input = FirstInstance<InputManager>::Object();
    if (!input || !input->cam) throw std::runtime_error("The playground scene has no input manager with a camera");
    inputObject_ = &input->gameObject();
    engine::Input::SetDevice(std::make_unique<TenFingers>(input->cam.ref()));
    TakeOverUpdateSystems(scene);
  }
  ~FingersOverKids() {
    engine::Input::SetDevice(nullptr);
    engine::ResetEngine();
    engine::Physics2D::Reset();
  }
  FingersOverKids(const FingersOverKids&) = delete;
  FingersOverKids& operator=(const FingersOverKids&) = delete;

  // Before a frame, as a controller and the schemes that accept taps would: each kid's target,
  // re-chosen when due, and now and then a feedback sound at a finger.
  void Steer() {
    const float time = engine::Clock::time();
    for (Walker& walker : walkers_) {
      Character& character = walker.character.ref();
      if (time >= walker.until) {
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
    if (++frames_ % kFramesPerFeedback == 0)
      InputFeedbackAudioUtils::DoFeedback(schemes_, FingerPoint(frames_ % kFingers, time), frames_ % 2);
  }

  // One whole frame; returns the time spent in the timed systems and counts their allocations.
  double Frame() {
    timed_ = 0;
    engine::PlayerLoop::RunFrame(kFrameDelta);
    return timed_;
  }
  long long timedAllocations() const { return timedAllocations_; }

  // What the fingers reach this frame (untimed): the input manager's events, the kids a pointer
  // is over, the kids with an input collider.
  int managerEvents() const { return static_cast<int>(inputObject_->GetComponent<InputEventCollection>()->events.size()); }
  int kidsOver() const {
    int n = 0;
    for (const Walker& walker : walkers_)
      if (const auto* state = walker.character.ref().GetComponent<InputState>(); state && state->isOver) ++n;
    return n;
  }
  int kidsWithCollider() const {
    int n = 0;
    for (const Walker& walker : walkers_)
      if (const auto* state = walker.character.ref().GetComponent<CharacterInputObjectState>(); state && state->inputObject) ++n;
    return n;
  }

 private:
  struct Walker {
    engine::Handle<Character> character;
    glm::vec2 target;
    float until;  // game time at which the kid gets a new target, s
  };
  // A run of UpdateSystems entries, all timed or all untimed.
  struct Span {
    std::size_t begin, end;
    bool timed;
  };

  // The game's frame drive is switched off, and the frame's UpdateSystems run from an entry
  // right after the behaviour updates instead (nothing else updates in between here), split
  // into spans of timed and untimed systems.
  void TakeOverUpdateSystems(engine::Scene& scene) {
    std::unordered_set<const SystemBase*> timed;
    for (const std::string& name : InputBlockSystemNames()) timed.insert(&SystemsPool::active->GetOrCreateSystem(name));
    for (std::string_view name : kTimedSystems) timed.insert(&SystemsPool::active->GetOrCreateSystem(name));
    group_ = &dynamic_cast<const SystemGroup&>(SystemsPool::active->GetOrCreateSystem("UpdateSystems"));
    const auto& entries = group_->subsystems();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const bool isTimed = timed.contains(entries[i].system);
      if (spans_.empty() || spans_.back().timed != isTimed)
        spans_.push_back({i, i + 1, isTimed});
      else
        spans_.back().end = i + 1;
    }
    for (engine::GameObject* root : scene.roots())
      if (auto* drive = root->GetComponent<GameUpdate>()) drive->SetEnabled(false);
    engine::PlayerLoopSystem loop = engine::PlayerLoop::GetCurrentPlayerLoop();
    for (engine::PlayerLoopSystem& phase : loop.subSystemList)
      if (phase.type == engine::PlayerLoopPhase::kUpdate)
        for (std::size_t i = 0; i < phase.subSystemList.size(); ++i)
          if (phase.subSystemList[i].type == "ScriptRunBehaviourUpdate") {
            phase.subSystemList.insert(phase.subSystemList.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                       {"TimedUpdateSystems", [this] { Run(); }, {}});
            break;
          }
    engine::PlayerLoop::SetPlayerLoop(std::move(loop));
  }

  // UpdateSystems as its group runs them, timing the timed spans.
  void Run() {
    const auto& entries = group_->subsystems();
    for (const Span& span : spans_) {
      const auto t0 = std::chrono::steady_clock::now();
      const long long allocationsBefore = bench::AllocationCount();
      for (std::size_t i = span.begin; i < span.end; ++i) {
        const SystemGroup::Entry& entry = entries[i];
        if (!entry.system->enabled || !entry.updatable) continue;
        engine::LogOnThrow([&] { return entry.system->name(); }, [&] { entry.updatable->OnUpdate(); });
      }
      if (span.timed) {
        timed_ += Seconds(std::chrono::steady_clock::now() - t0);
        timedAllocations_ += bench::AllocationCount() - allocationsBefore;
      }
    }
  }

  std::vector<Walker> walkers_;
  glm::vec2 low_{0}, high_{0};
  engine::GameObject* schemes_ = nullptr;
  engine::GameObject* inputObject_ = nullptr;
  const SystemGroup* group_ = nullptr;
  std::vector<Span> spans_;
  double timed_ = 0;
  long long timedAllocations_ = 0;
  int frames_ = 0;
};

void InputSchemesTenFingers500Kids(benchmark::State& state) {
  const tbb::global_control oneCore(tbb::global_control::max_allowed_parallelism, 1);
  engine::LogCapture log;  // counted, and kept out of the table
  FingersOverKids kids;
  for (int frame = 0; frame < kWarmUpFrames; ++frame) {
    kids.Steer();
    kids.Frame();
  }
  const int errorsBefore = log.Count(engine::LogLevel::Error);
  double total = 0, events = 0, over = 0;
  const long long timedBefore = kids.timedAllocations();
  const long long before = bench::AllocationCount();
  for (auto _ : state) {
    kids.Steer();
    const double seconds = kids.Frame();
    total += seconds;
    state.SetIterationTime(seconds);
    state.PauseTiming();
    events += kids.managerEvents();
    over += kids.kidsOver();
    state.ResumeTiming();
  }
  const long long frameAllocations = bench::AllocationCount() - before;
  // The peer: one point query where nothing is, after a frame; it is the world's bookkeeping
  // before any query (every body and joint looked at), which the input's 20 queries a frame
  // (a point and a touch circle per finger) each pay.
  std::array<engine::Collider2D*, 1> none{};
  const auto q0 = std::chrono::steady_clock::now();
  constexpr int kQueries = 200;
  int found = 0;
  for (int i = 0; i < kQueries; ++i) found += engine::Physics2D::OverlapPoint({0, 1000}, none);
  benchmark::DoNotOptimize(found);
  const double queryUs = 1e6 * Seconds(std::chrono::steady_clock::now() - q0) / kQueries;
  const double n = static_cast<double>(state.iterations());
  state.counters["input_us_per_frame"] = 1e6 * total / n;
  state.counters["input_allocs_per_frame"] = static_cast<double>(kids.timedAllocations() - timedBefore) / n;
  state.counters["frame_allocs_per_frame"] = static_cast<double>(frameAllocations) / n;
  state.counters["empty_query_us"] = queryUs;
  state.counters["manager_events"] = events / n;
  state.counters["kids_over"] = over / n;
  state.counters["kids_with_collider"] = kids.kidsWithCollider();
  state.counters["errors_in_frames"] = log.Count(engine::LogLevel::Error) - errorsBefore;
  const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
  for (std::size_t i = 0; i < errors.size() && i < 5; ++i) std::fprintf(stderr, "error: %s\n", errors[i].c_str());
}
BENCHMARK(InputSchemesTenFingers500Kids)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace kestrune

BENCHMARK_MAIN();
