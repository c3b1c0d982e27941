// Switching levels in the running game, frame by frame on one core: the game starts from build
// index 0 as it does at launch (the loading screen, the world, the level scan, the first level),
// and each iteration asks for the level that is not running through the user interface's
// loading state, as the scene chain does at a level's end. The LoadingSystem then leaves the
// running scene, unloads the level scene, loads the other one, sets up its game scenes and
// builds their group, whose first scene is entered in the next frame; that scene's crowd is
// spawned three frames later. The levels are the game's two level files with every game scene
// holding a copy of the level's crowd of 50 kids (written to a temporary asset folder).
//
// The measured time is the whole switch, from the request to the frame that has spawned the
// first scene's kids. Counters: the longest frame while the load runs (the loading screen and its
// bar show), the frames it took, the longest frame of the entry that follows; the same for the
// first switch and for the game's first load at start-up; and two peers measured in the same
// program: one frame of the running level with its 50 kids walking, and the bare parse of the
// level file (its text read and parsed by nlohmann-json).
#include <benchmark/benchmark.h>
#include <tbb/global_control.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <set>
#include <string>
#include <vector>

#include "app/game_registration.h"
#include "characters/groups/character_group.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/loop/clock.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/player_loop.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/log.h"
#include "engine/platform/preference_store.h"
#include "framework/system/all_instances.h"
#include "framework/system/system_registry.h"
#include "framework/ui_states/object_fsm.h"
#include "geometry/components/positions/position_2d.h"
#include "scenes/flow/entry_point_manager.h"
#include "scenes/values/game_scene.h"
#include "scenes/values/game_scene_group.h"
#include "scenes/values/game_scene_manager.h"
#include "scenes/values/loading_state.h"

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr int kKidsPerScene = 50;
constexpr double kFrameDelta = 1.0 / 60.0;
constexpr int kMaxFrames = 600;        // a switch that takes longer has hung
constexpr int kRunningFrames = 60;     // frames of the running level timed as the peer
constexpr int kSettleFrames = 60;      // before them: the crowd walks in
constexpr int kParseRepeats = 20;

const char* const kLevelFiles[] = {"scenes/level_meadow.json", "scenes/level_beach.json"};

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return json::parse(in);
}

void Renumber(json& value, int offset) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if ((it.key() == "id" || it.key() == "ref") && it.value().is_number_integer())
        it.value() = it.value().get<int>() + offset;
      else
        Renumber(it.value(), offset);
    }
  } else if (value.is_array()) {
    for (json& element : value) Renumber(element, offset);
  }
}

// Whether value names one of the ids with a {"ref": id}.
bool Refers(const json& value, const std::set<int>& ids) {
  if (value.is_object()) {
    if (value.size() == 1 && value.contains("ref") && value["ref"].is_number_integer())
      return ids.count(value["ref"].get<int>()) > 0;
    for (const auto& item : value.items())
      if (Refers(item.value(), ids)) return true;
  } else if (value.is_array()) {
    for (const json& element : value)
      if (Refers(element, ids)) return true;
  }
  return false;
}

int PlacedKids(const json& object) {
  for (const json& component : object.value("components", json::array()))
    if (component.value("type", "") == "Position2DList") return static_cast<int>(component["positions"].size());
  return 0;
}

// The level with each game scene's kid groups replaced by a copy of its crowd of 50 (renumbered
// by scene), so every scene spawns its kids as the crowd scene does.
json LevelWithCrowds(const fs::path& file) {
  json level = ReadJson(file);
  json crowdCopy;
  for (const json& scene : level["objects"])
    if (scene.contains("children"))
      for (const json& child : scene.at("children"))
        if (PlacedKids(child) == kKidsPerScene) crowdCopy = child;
  if (crowdCopy.is_null()) throw std::runtime_error(file.string() + " holds no crowd of 50 kids");
  int index = 0;
  for (json& scene : level["objects"]) {
    ++index;
    json& children = scene["children"];
    int kids = 0;
    for (const json& child : children) kids += PlacedKids(child);
    if (kids == kKidsPerScene) continue;
    json kept = json::array();
    bool placed = false;
    std::set<int> dropped;
    for (json& child : children) {
      if (PlacedKids(child) == 0) {
        kept.push_back(std::move(child));
      } else {
        dropped.insert(child.value("id", 0));
        if (!placed) {
          json copy = crowdCopy;
          Renumber(copy, 1000 * index);
          kept.push_back(std::move(copy));
          placed = true;
        }
      }
    }
    // What watched the dropped groups (the scene's finish by play) goes with them.
    for (bool more = true; more;) {
      more = false;
      json rest = json::array();
      for (json& child : kept) {
        if (Refers(child, dropped)) {
          dropped.insert(child.value("id", 0));
          more = true;
        } else {
          rest.push_back(std::move(child));
        }
      }
      kept = std::move(rest);
    }
    json& components = scene["components"];
    json keptComponents = json::array();
    for (json& component : components)
      if (!Refers(component, dropped)) keptComponents.push_back(std::move(component));
    components = std::move(keptComponents);
    children = std::move(kept);
  }
  return level;
}

// A folder that sees the game's assets, with the two level files replaced by their crowded
// versions under the same names.
fs::path MakeAssetFolder() {
  std::string pattern = (fs::temp_directory_path() / "kestrune-flow-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  const fs::path root = pattern;
  const fs::path assets = fs::absolute(KESTRUNE_ASSET_DIR);
  for (const auto& entry : fs::directory_iterator(assets))
    if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  fs::create_directories(root / "scenes");
  for (const auto& entry : fs::directory_iterator(assets / "scenes")) {
    const std::string name = "scenes/" + entry.path().filename().string();
    if (std::find(std::begin(kLevelFiles), std::end(kLevelFiles), name) == std::end(kLevelFiles))
      fs::create_symlink(entry.path(), root / name);
    else
      std::ofstream(root / name) << LevelWithCrowds(entry.path()).dump(1);
  }
  return root;
}

void RegisterGameTypesOnce() {
  static const bool registered = [] {
    RegisterGameTypes(SystemRegistry::Global());
    return true;
  }();
  (void)registered;
}

GameSceneGroup& RunningGroup() {
  const GameSceneManager* manager = FirstInstance<GameSceneManager>::Object();
  GameSceneGroup* group = manager ? manager->rootScene() : nullptr;
  if (!group) throw std::runtime_error("no level runs");
  return *group;
}

// The user interface's loading state the running level's group hands over to, as the scene
// chain does at the level's end (it stays disabled while the state is off screen).
LoadingState& LoadingOf(const GameSceneGroup& group) {
  engine::GameObject* object = group.loadingState.get();
  LoadingState* loading = object ? object->GetComponent<LoadingState>() : nullptr;
  if (!loading) throw std::runtime_error("the running group names no loading state");
  return *loading;
}

bool LoadRuns(const LoadingState& loading) {
  return loading.loadRequested || loading.state == LoadingState::State::Loading;
}

// Whether the user interface still shows the loading state (it hands over to the game a few
// frames after the level's first scene has started).
bool LoadingShown(const LoadingState& loading) {
  const auto* state = loading.gameObject().GetComponent<ObjectFSMState>();
  const engine::GameObject* fsmObject = state ? state->fsmObject.get() : nullptr;
  const auto* machine = fsmObject ? fsmObject->GetComponent<ObjectFSM>() : nullptr;
  return machine && machine->currentState.get() == &loading.gameObject();
}

// The running group's first scene when it is current and its kids are spawned; else null.
GameScene* SpawnedFirstScene() {
  const GameSceneManager* manager = FirstInstance<GameSceneManager>::Object();
  const GameSceneGroup* group = manager ? manager->rootScene() : nullptr;
  if (!group || group->scenes.empty() || group->currentScene.get() != group->scenes.front().get()) return nullptr;
  GameScene* scene = group->currentScene.get();
  // Kid groups spawn as the scene is entered: one still empty has not yet.
  for (const engine::GameObject* child : scene->gameObject().children())
    if (const auto* group = child->GetComponent<CharacterGroup>();
        group && child->GetComponent<Position2DList>() && group->groupObjects.empty())
      return nullptr;
  return scene;
}

int KidsOf(const GameScene& scene) {
  int kids = 0;
  for (const engine::GameObject* child : scene.gameObject().children())
    if (const auto* group = child->GetComponent<CharacterGroup>()) kids += static_cast<int>(group->groupObjects.size());
  return kids;
}

struct Switch {
  double totalMs = 0;
  double loadLongestMs = 0;  // frames while the load runs
  int loadFrames = 0;
  int loadLongestFrame = 0;  // 1-based within the load
  double entryLongestMs = 0;  // frames after the load until the first scene's kids stand
  int frames = 0;
  int kids = 0;
};

// The loading state of the bootstrap scene, also while its object is inactive.
LoadingState* FindLoadingStateBelow(engine::GameObject& object) {
  if (auto* loading = object.GetComponent<LoadingState>()) return loading;
  for (engine::GameObject* child : object.children())
    if (LoadingState* loading = FindLoadingStateBelow(*child)) return loading;
  return nullptr;
}
LoadingState& FindLoadingState() {
  for (engine::GameObject* root : engine::SceneManager::GetSceneAt(0).roots())
    if (LoadingState* loading = FindLoadingStateBelow(*root)) return *loading;
  throw std::runtime_error("the bootstrap scene has no LoadingState");
}

// Runs frames until the running group's first scene stands with its kids and the loading state
// has handed over to the game. The frames until
// the load has ended (the loading screen shows) are counted apart from those of the entry.
Switch RunUntilFirstSceneStands(const LoadingState& loading, std::chrono::steady_clock::time_point start) {
  Switch result;
  bool started = false, loadEnded = false;
  GameScene* first = nullptr;
  while (!first) {
    if (++result.frames > kMaxFrames) throw std::runtime_error("the level did not start within the frames allowed");
    const auto t0 = std::chrono::steady_clock::now();
    engine::PlayerLoop::RunFrame(kFrameDelta);
    const double ms = Ms(std::chrono::steady_clock::now() - t0);
    if (!loadEnded) {
      ++result.loadFrames;
      if (ms > result.loadLongestMs) {
        result.loadLongestMs = ms;
        result.loadLongestFrame = result.loadFrames;
      }
      started |= LoadRuns(loading);
      loadEnded = started && !LoadRuns(loading);
    } else {
      result.entryLongestMs = std::max(result.entryLongestMs, ms);
    }
    if (loadEnded && !LoadingShown(loading)) first = SpawnedFirstScene();
  }
  result.totalMs = Ms(std::chrono::steady_clock::now() - start);
  result.kids = KidsOf(*first);
  return result;
}

// The game from build index 0 in a temporary asset folder; the engine is reset when it goes.
class Game {
 public:
  explicit Game(const fs::path& root) : serial_(tbb::global_control::max_allowed_parallelism, 1) {
    RegisterGameTypesOnce();
    engine::Preferences::Open({});  // the progress setting stays out of the user's own file
    engine::Resources::SetRoot(root);
    engine::SceneManager::SetBuildList(
        {"scenes/game.json", "scenes/world.json", kLevelFiles[0], kLevelFiles[1]});
    engine::Clock::Reset();
    const auto start = std::chrono::steady_clock::now();
    engine::LoadBootScene();
    bootSceneMs_ = Ms(std::chrono::steady_clock::now() - start);
    // The start-up and the first load of the stored level (0: the meadow).
    boot_ = RunUntilFirstSceneStands(FindLoadingState(), start);
  }
  // The first load: the start-up (the world scene, the level scan), then the first level.
  const Switch& boot() const { return boot_; }
  double bootSceneMs() const { return bootSceneMs_; }
  ~Game() {
    engine::ResetEngine();
    engine::Physics2D::Reset();
    engine::SceneManager::SetBuildList({});
    engine::Preferences::Open({});
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Asks for the level that is not running through the loading state and runs frames until the
  // other level's first scene stands with its kids.
  Switch SwitchLevel() {
    GameSceneGroup& group = RunningGroup();
    const int running = group.gameObject().scene().buildIndex();
    const EntryPointManager* levels = FirstInstance<EntryPointManager>::Object();
    const EntryPoint* next = nullptr;
    for (const EntryPoint& level : levels->entryPoints)
      if (level.address.sceneId != running) next = &level;
    if (!next) throw std::runtime_error("no other level is listed");
    LoadingState& loading = LoadingOf(group);
    loading.entryPointAddress = next->address;

    const auto start = std::chrono::steady_clock::now();
    ObjectFSMUtils::ChangeToState(loading.gameObject());
    Switch result = RunUntilFirstSceneStands(loading, start);
    if (RunningGroup().gameObject().scene().buildIndex() != next->address.sceneId)
      throw std::runtime_error("the switch ended in another level than the one asked for");
    return result;
  }

  // The mean frame of the running level once its crowd has walked in for a while.
  static double RunningFrameMs() {
    for (int i = 0; i < kSettleFrames; ++i) engine::PlayerLoop::RunFrame(kFrameDelta);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kRunningFrames; ++i) engine::PlayerLoop::RunFrame(kFrameDelta);
    return Ms(std::chrono::steady_clock::now() - t0) / kRunningFrames;
  }

 private:
  tbb::global_control serial_;
  Switch boot_;
  double bootSceneMs_ = 0;
};

// The least time of reading and parsing the level file with nlohmann-json alone.
double BareParseMs(const fs::path& file) {
  double best = 1e9;
  for (int i = 0; i < kParseRepeats; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const json parsed = json::parse(text.str());
    benchmark::DoNotOptimize(parsed.size());
    best = std::min(best, Ms(std::chrono::steady_clock::now() - t0));
  }
  return best;
}

void SwitchLevelThreeScenesOf50Kids(benchmark::State& state) {
  const fs::path root = MakeAssetFolder();
  if (root.empty()) return state.SkipWithError("no temporary folder");
  double longest = 0, entryLongest = 0, loadFrames = 0, frames = 0, running = 0, worstTotal = 0, total = 0;
  int longestFrame = 0, iterations = 0, kids = kKidsPerScene;
  Switch cold, boot;
  double bootScene = 0;
  engine::LogCapture log;  // the game's lines stay out of the table; errors are counted
  try {
    Game game(root);
    boot = game.boot();
    bootScene = game.bootSceneMs();
    cold = game.SwitchLevel();  // to the beach, whose own assets are read for the first time
    Game::RunningFrameMs();
    for (auto _ : state) {
      const Switch s = game.SwitchLevel();
      state.SetIterationTime(s.totalMs / 1000.0);
      if (s.loadLongestMs > longest) {
        longest = s.loadLongestMs;
        longestFrame = s.loadLongestFrame;
      }
      entryLongest = std::max(entryLongest, s.entryLongestMs);
      worstTotal = std::max(worstTotal, s.totalMs);
      total += s.totalMs;
      loadFrames += s.loadFrames;
      frames += s.frames;
      kids = std::min(kids, s.kids);
      running += Game::RunningFrameMs();  // untimed: the measured time is the switch alone
      ++iterations;
    }
  } catch (const std::exception& e) {
    fs::remove_all(root);
    const std::vector<std::string> logged = log.Texts(engine::LogLevel::Error);
    const std::string why = std::string(e.what()) + (logged.empty() ? "" : "; first error: " + logged.front());
    return state.SkipWithError(why.c_str());
  }
  const int errors = log.Count(engine::LogLevel::Error), warnings = log.Count(engine::LogLevel::Warning);
  const double parse = BareParseMs(root / kLevelFiles[0]);
  fs::remove_all(root);
  const int n = std::max(1, iterations);
  running /= n;
  state.counters["longest_frame_ms"] = longest;
  state.counters["longest_frame_of_load"] = longestFrame;
  state.counters["load_frames"] = loadFrames / n;
  state.counters["switch_frames"] = frames / n;
  state.counters["paced_switch_ms"] = frames / n * kFrameDelta * 1000;
  state.counters["worst_switch_ms"] = worstTotal;
  state.counters["entry_longest_frame_ms"] = entryLongest;
  state.counters["first_longest_frame_ms"] = cold.loadLongestMs;
  state.counters["first_switch_ms"] = cold.totalMs;
  state.counters["boot_scene_ms"] = bootScene;
  state.counters["boot_longest_frame_ms"] = boot.loadLongestMs;
  state.counters["boot_longest_frame_of_load"] = boot.loadLongestFrame;
  state.counters["boot_load_frames"] = boot.loadFrames;
  state.counters["boot_ms"] = boot.totalMs;
  state.counters["running_frame_ms"] = running;
  state.counters["longest_over_running"] = longest / std::max(1e-9, running);
  state.counters["parse_ms"] = parse;
  state.counters["longest_over_parse"] = longest / std::max(1e-9, parse);
  state.counters["switch_over_parse"] = total / n / std::max(1e-9, parse);
  state.counters["kids_in_first_scene"] = kids;
  state.counters["errors_logged"] = errors;
  state.counters["warnings_logged"] = warnings;
}
BENCHMARK(SwitchLevelThreeScenesOf50Kids)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace kestrune

BENCHMARK_MAIN();
