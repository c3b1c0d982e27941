// The whole frame of 500 busy kids on one core: four groups held at their count by count
// keepers that refill from rectangle spawners, kids walking to random points, a share pointing
// in changing directions, a share talking in bubbles with their voices, and kids given back to
// their pool every second. Allocations are counted (bench/allocation_count.h): a warm frame
// should make none.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tbb/global_control.h>
#include <vector>

#include "app/game_registration.h"
#include "bench/allocation_count.h"
#include "characters/entity/character.h"
#include "characters/entity/character_representation.h"
#include "characters/groups/character_group.h"
#include "characters/movement/character_physics_target_state.h"
#include "characters/movement/character_target_settings.h"
#include "characters/movement/character_visual_target_state.h"
#include "characters/spawners/count_keepers.h"
#include "characters/spawners/point_spawners.h"
#include "characters/spawning/spawn_components.h"
#include "characters/spawning/walk_run_spawn_settings.h"
#include "characters/states/character_pointing_state.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/loop/clock.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/player_loop.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/log.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/random.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/system/system_registry.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "mechanics/character_parts/talking_object.h"
#include "mechanics/talking/talking_object_utils.h"

namespace kestrune {
namespace {

constexpr int kGroups = 4;
constexpr int kPerGroup = 125;  // 500 kids
constexpr int kReturnedPerGroupEachSecond = 10;
constexpr double kFrameDelta = 1.0 / 60.0;
constexpr int kWarmUpFrames = 600;  // 10 s: every pool, list and talk path at its working size
constexpr std::uint32_t kSeed = 20261219;
constexpr float kMinTargetTime = 2.0f;  // s; a kid gets a new target after a random time in this range
constexpr float kMaxTargetTime = 5.0f;
constexpr float kPointTurnTime = 0.75f;   // s between turns of a pointing kid's direction
constexpr float kPointCycle = 3.0f;       // s: a pointing kid points for two thirds of it
constexpr float kMinTalkPause = 1.0f;     // s between a talking kid's lines, random in this range
constexpr float kMaxTalkPause = 3.0f;
constexpr std::array<const char*, 3> kTalkKeys = {"talk_hi", "talk_yes", "talk_you"};

// The group rectangles, world units: four quarters of the playground's walls.
const std::array<Rectangle, kGroups> kAreas = {Rectangle(-22, -16, 20, 14), Rectangle(2, -16, 20, 14),
                                                   Rectangle(-22, 2, 20, 14), Rectangle(2, 2, 20, 14)};

void RegisterGameTypesOnce() {
  static const bool registered = [] {
    RegisterGameTypes(SystemRegistry::Global());
    return true;
  }();
  (void)registered;
}

// The object named name of a scene file (searched depth first), with only the listed
// component types and without its children.
const nlohmann::json* Find(const nlohmann::json& objects, std::string_view name) {
  for (const nlohmann::json& object : objects) {
    if (object.value("name", "") == name) return &object;
    if (object.contains("children"))
      if (const nlohmann::json* found = Find(object["children"], name)) return found;
  }
  return nullptr;
}
nlohmann::json ObjectOf(const char* path, std::string_view name, std::initializer_list<std::string_view> keep) {
  const nlohmann::json file = engine::SceneFile::Parse(path);
  const nlohmann::json* object = Find(file["objects"], name);
  if (!object) throw std::runtime_error(std::string(path) + " has no object " + std::string(name));
  nlohmann::json copy = *object;
  copy.erase("children");
  nlohmann::json components = nlohmann::json::array();
  for (const nlohmann::json& component : (*object)["components"])
    for (std::string_view type : keep)
      if (component.value("type", "") == type) components.push_back(component);
  copy["components"] = components;
  return copy;
}

nlohmann::json WholeObjectOf(const char* path, std::string_view name) {
  const nlohmann::json file = engine::SceneFile::Parse(path);
  const nlohmann::json* object = Find(file["objects"], name);
  if (!object) throw std::runtime_error(std::string(path) + " has no object " + std::string(name));
  return *object;
}

// What a kid of a group does, kept by its place among the group's children (a refilled kid
// takes over the place of the one that left).
struct Role {
  glm::vec2 target{0};
  float until = 0;     // game time of the next target, s
  float nextLine = 0;  // game time of the next line, s (talkers)
};

class BusyKids {
 public:
  BusyKids() {
    RegisterGameTypesOnce();
    engine::Clock::Reset();
    engine::Random::InitState(kSeed);
    engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
    engine::Scene& scene = engine::SceneFile::Load("scenes/playground.json");
    for (engine::GameObject* root : scene.roots())
      if (std::string_view(root->name()).starts_with("Kid")) root->SetActive(false);
    // The speech host and the bubble maker as the world scene provides them, and the game's
    // localization and settings (stored in memory) so the bubbles find their texts.
    engine::Preferences::Open({});
    nlohmann::json hosts = nlohmann::json::array(
        {ObjectOf("scenes/world.json", "Speech", {"TextToSpeech"}),
         ObjectOf("scenes/world.json", "TalkBubbles",
                {"Canvas", "RectTransform", "InstantiatorComponent", "PoolInstantiatorComponent", "TalkBubbleManager"}),
         ObjectOf("scenes/game.json", "Localization", {"Localization", "LocalizationLanguageFromSettings", "FontLocalization"}),
         WholeObjectOf("scenes/game.json", "Settings")});
    engine::LoadContext ctx("busy_kids_bench");
    engine::Scene& hostScene = engine::SceneManager::CreateScene("hosts");
    engine::SceneFile::BuildObjects(hosts, hostScene, ctx);
    hostScene.SetRunning(true);

    engine::GameObject* maker = nullptr;
    for (engine::GameObject* root : scene.roots())
      if (root->name() == "Characters")
        for (engine::GameObject* child : root->children())
          if (child->name() == "WalkRun") maker = child;
    if (!maker) throw std::runtime_error("The playground scene has no Characters/WalkRun instantiator");
    for (int g = 0; g < kGroups; ++g) {
      engine::GameObject& group = engine::GameObject::Create("Kids", scene);
      group.AddComponent<CharacterGroup>();
      group.AddComponent<SpawnGroupTarget>().targetGroupObject = &group;
      group.AddComponent<SpawnInstantiatorReference>().instantiatorObject = maker;
      group.AddComponent<CharacterRepresentationTypeComponent>().type = CharacterRepresentationType::WalkRun;
      group.AddComponent<CharacterSpawnSetting_EnableTalk>();
      group.AddComponent<CharacterSpawnSetting_RandomizePointingAngle>();
      group.AddComponent<SpawnCount>();
      group.AddComponent<WorldRectangle>().rect = kAreas[static_cast<std::size_t>(g)];
      group.AddComponent<SpawnCharacterInRectangle>();
      auto& keeper = group.AddComponent<KeepGroupCount>();
      keeper.groupObject = &group;
      keeper.targetCount = kPerGroup;
      groups_[static_cast<std::size_t>(g)] = &group;
      roles_[static_cast<std::size_t>(g)].resize(kPerGroup);
    }
  }
  ~BusyKids() {
    engine::ResetEngine();
    engine::Physics2D::Reset();
  }
  BusyKids(const BusyKids&) = delete;
  BusyKids& operator=(const BusyKids&) = delete;

  // Before a frame, as controllers and scene scripts in the frame would: the kids given back
  // once a second, then every kid's target, pointing and talking.
  void Steer() {
    const float time = engine::Clock::time();
    if (time >= nextReturn_) {
      nextReturn_ = time + 1.0f;
      ReturnSome();
    }
    for (std::size_t g = 0; g < groups_.size(); ++g) {
      const Rectangle& area = kAreas[g];
      int place = 0;
      for (engine::GameObject* child : groups_[g]->children()) {
        auto* character = child->GetComponent<Character>();
        if (!character || place >= kPerGroup) continue;
        Role& role = roles_[g][static_cast<std::size_t>(place)];
        Walk(*character, role, area, time);
        if (place % 4 == 0) Point(*character, place, time);
        if (place % 4 == 1) Talk(*character, role, place, time);
        ++place;
      }
    }
  }

  int kids() const {
    int n = 0;
    for (const engine::GameObject* group : groups_) n += group->childCount();
    return n;
  }
  int talking() const { return Count([](Character& c) { return c.talkingObject && c.talkingObject->isTalking(); }); }
  int pointing() const {
    return Count([](Character& c) { return c.pointingState && CharacterPointingStateUtils::IsPointing(c.pointingState.ref()); });
  }
  int returned() const { return returned_; }

 private:
  template <class F>
  int Count(F&& f) const {
    int n = 0;
    for (const engine::GameObject* group : groups_)
      for (engine::GameObject* child : group->children())
        if (auto* c = child->GetComponent<Character>(); c && f(*c)) ++n;
    return n;
  }

  // The last few children of each group go back to their pool; the keeper refills the group
  // in the next frame.
  void ReturnSome() {
    for (engine::GameObject* group : groups_) {
      leaving_.clear();
      for (engine::GameObject* child : group->children()) leaving_.push_back(child);
      const std::size_t keep = leaving_.size() > kReturnedPerGroupEachSecond ? leaving_.size() - kReturnedPerGroupEachSecond : 0;
      for (std::size_t i = keep; i < leaving_.size(); ++i) InstantiatorUtils::Destroy(*leaving_[i]);
      returned_ += static_cast<int>(leaving_.size() - keep);
    }
  }

  static void Walk(Character& character, Role& role, const Rectangle& area, float time) {
    if (time >= role.until) {
      role.target = {engine::Random::Range(area.x, area.x + area.width), engine::Random::Range(area.y, area.y + area.height)};
      role.until = time + engine::Random::Range(kMinTargetTime, kMaxTargetTime);
    }
    CharacterTargetSettings& settings = character.targetSettings();
    settings.manualSettings.targetMode = CharacterMovementTargetMode::Position;
    settings.manualSettings.targetPosition = role.target;
    CharacterTargetSettingsUtils::UpdateTargetSettingsFromIntent(character.intents(), settings);
    CharacterPhysicsTargetStateUtils::UpdatePhysicsTargetState(character);
    CharacterVisualTargetStateUtils::UpdateVisualTargetState(character);
  }

  // Points for two thirds of its cycle, turning by 45 degrees every kPointTurnTime; the cycles
  // of neighbours are out of step.
  static void Point(Character& character, int place, float time) {
    CharacterPointingState* pointing = character.pointingState.get();
    if (!pointing) return;
    const float local = time + 0.37f * static_cast<float>(place);
    if (std::fmod(local, kPointCycle) < kPointCycle * 2.0f / 3.0f)
      CharacterPointingStateUtils::SetPointAtDirection(*pointing, 45.0f * std::floor(local / kPointTurnTime));
    else
      CharacterPointingStateUtils::SetPointAtNothing(*pointing);
  }

  // A new line once the last has ended and its pause is over.
  static void Talk(Character& character, Role& role, int place, float time) {
    TalkingObject* talking = character.talkingObject.get();
    if (!talking || !talking->enabled() || talking->isTalking() || time < role.nextLine) return;
    TalkingObjectUtils::Say(*talking, kTalkKeys[static_cast<std::size_t>(place / 4) % kTalkKeys.size()]);
    role.nextLine = time + engine::Random::Range(kMinTalkPause, kMaxTalkPause);
  }

  std::array<engine::GameObject*, kGroups> groups_{};
  std::array<std::vector<Role>, kGroups> roles_;
  std::vector<engine::GameObject*> leaving_;
  float nextReturn_ = 1.0f;
  int returned_ = 0;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One whole frame, drawing left out (no render hook is set): every group of the frame, with the
// fixed-step physics on the frames it falls due.
void FrameBusyKids500(benchmark::State& state) {
  const tbb::global_control oneCore(tbb::global_control::max_allowed_parallelism, 1);
  engine::LogCapture log;  // counted, and kept out of the table
  BusyKids kids;
  for (int frame = 0; frame < kWarmUpFrames; ++frame) {
    kids.Steer();
    engine::PlayerLoop::RunFrame(kFrameDelta);
  }
  const int returnedBefore = kids.returned();
  const int errorsBefore = log.Count(engine::LogLevel::Error);
  int talkingSum = 0, pointingSum = 0;
  double total = 0;
  const long long before = bench::AllocationCount();
  for (auto _ : state) {
    kids.Steer();
    const auto t0 = std::chrono::steady_clock::now();
    engine::PlayerLoop::RunFrame(kFrameDelta);
    const double seconds = Seconds(std::chrono::steady_clock::now() - t0);
    total += seconds;
    state.SetIterationTime(seconds);
    state.PauseTiming();
    talkingSum += kids.talking();
    pointingSum += kids.pointing();
    state.ResumeTiming();
  }
  const long long allocations = bench::AllocationCount() - before;
  const double n = static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = 1000.0 * total / n;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["kids"] = kids.kids();
  state.counters["talking"] = talkingSum / n;
  state.counters["pointing"] = pointingSum / n;
  state.counters["returned_per_s"] = (kids.returned() - returnedBefore) / (n * kFrameDelta);
  state.counters["errors_logged"] = log.Count(engine::LogLevel::Error);
  state.counters["errors_in_frames"] = log.Count(engine::LogLevel::Error) - errorsBefore;
  const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
  for (std::size_t i = 0; i < errors.size() && i < 5; ++i) std::fprintf(stderr, "error: %s\n", errors[i].c_str());
}
BENCHMARK(FrameBusyKids500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace kestrune

BENCHMARK_MAIN();
