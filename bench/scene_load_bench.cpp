// Loading a level-sized scene by build index over frames, against loading the same file at once:
// the scene holds 150 characters' worth of objects (each the objects of the character, body and
// input templates written out in the file). The measured time is the whole additive load, from
// the request to the frame that starts the scene; the counters give its longest frame, the
// frames it took, the one-frame load it replaces and the frame that unloads the scene again.
// Between frames the benchmark sleeps half a millisecond, as the rest of a frame would take time
// while the worker parses the file.
// LoadLevelThreeScenes50CharactersCold loads a level as the level loader does: three scenes asked
// for at once, each of 50 characters with a picture, sheet, animations and sounds of its own,
// from a cold asset cache.
// LoadSceneAtOnceCharacters150VsPeer loads the 150 characters' scene in one call, against
// parsing the same file with nlohmann-json and building the same objects in the packed
// sparse-set registry (bench/sparse_set_peer.h), in turn in one process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tbb/global_control.h>
#include <thread>
#include <vector>

#include "app/game_registration.h"
#include "bench/scene_load_peer.h"
#include "engine/core/objects/object.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/player_loop.h"
#include "engine/loop/scene_operations.h"
#include "engine/platform/log.h"
#include "framework/system/system_registry.h"

namespace {

using namespace kestrune;
namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr int kCharacters = 150;

// Registration runs once per process, whichever benchmark comes first.
void RegisterOnce() {
  static const bool registered = [] {
    RegisterGameTypes(SystemRegistry::Global());
    return true;
  }();
  (void)registered;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Renumbers a template's objects (ids and refs) by offset, so copies share one file.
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

json TemplateObjects(const std::string& path) {
  std::ifstream in(fs::path(KESTRUNE_ASSET_DIR) / path);
  return json::parse(in)["objects"];
}

// A folder that sees the game's assets plus the generated scene and a build list naming it.
fs::path MakeAssetFolder() {
  std::string pattern = (fs::temp_directory_path() / "kestrune-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  const fs::path root = pattern;
  for (const auto& entry : fs::directory_iterator(KESTRUNE_ASSET_DIR))
    fs::create_directory_symlink(fs::absolute(entry.path()), root / entry.path().filename());
  fs::create_directories(root / "level");
  json objects = json::array();
  const char* templates[] = {"templates/character.json", "templates/character_body.json",
                             "templates/character_input.json"};
  int offset = 0;
  for (int i = 0; i < kCharacters; ++i) {
    for (const char* path : templates) {
      for (json object : TemplateObjects(path)) {
        Renumber(object, offset);
        object["transform"] = {{"position", {2.0 * (i % 15), 2.0 * (i / 15), 0}}};
        objects.push_back(std::move(object));
      }
      offset += 100;
    }
  }
  std::ofstream(root / "level/characters.json") << json{{"scene", "characters"}, {"objects", objects}}.dump(1);
  return root;
}

void LoadSceneAsyncCharacters150(benchmark::State& state) {
  RegisterOnce();
  const fs::path root = MakeAssetFolder();
  if (root.empty()) return state.SkipWithError("no temporary folder");
  engine::Resources::SetRoot(root);
  engine::SceneManager::SetBuildList({"scenes/boot.json", "level/characters.json"});
  engine::LogCapture log;  // the characters stand without their managers; count what they say
  // The first load also reads the sprites and animations the characters use (later ones find
  // them cached): its longest frame is counted apart.
  double longestCold = 0, longest = 0, syncTotal = 0, unloadTotal = 0, frames = 0;
  int loads = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine::SceneOperation op = engine::SceneManager::LoadSceneAsync(1);
    while (!op.isDone()) {
      const auto t0 = std::chrono::steady_clock::now();
      engine::PlayerLoop::RunFrame(1.0 / 60);
      double& slowest = loads == 0 ? longestCold : longest;
      slowest = std::max(slowest, Ms(std::chrono::steady_clock::now() - t0));
      ++frames;
      if (!op.isDone()) std::this_thread::sleep_for(std::chrono::microseconds(500));  // the rest of a frame
    }
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (!op.scene()) return state.SkipWithError(op.error().c_str());

    state.PauseTiming();
    engine::SceneManager::UnloadSceneAsync(*op.scene());
    const auto u0 = std::chrono::steady_clock::now();
    engine::PlayerLoop::RunFrame(1.0 / 60);
    unloadTotal += Ms(std::chrono::steady_clock::now() - u0);
    const auto s0 = std::chrono::steady_clock::now();
    engine::Scene& whole = engine::SceneFile::Load("level/characters.json", /*additive=*/true);
    syncTotal += Ms(std::chrono::steady_clock::now() - s0);
    engine::SceneManager::UnloadScene(whole);
    engine::PlayerLoop::RunFrame(1.0 / 60);
    ++loads;
    state.ResumeTiming();
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["first_load_longest_frame_ms"] = longestCold;
  state.counters["frames"] = frames / std::max(1, loads);
  state.counters["sync_load_ms"] = syncTotal / std::max(1, loads);
  state.counters["longest_over_sync"] = longest / std::max(1e-9, syncTotal / std::max(1, loads));
  state.counters["unload_frame_ms"] = unloadTotal / std::max(1, loads);
  state.counters["errors_logged"] = log.Count(engine::LogLevel::Error);
  engine::ResetEngine();
  fs::remove_all(root);
}
BENCHMARK(LoadSceneAsyncCharacters150)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Per iteration: the scene file read, parsed and built by SceneFile::Load (its objects awake and
// enabled, as a loaded scene is), then, untimed, unloaded; and the peer reading, parsing and
// building the same file. Both sides alternate which goes first; `ratio` is the median of ours
// over the median of the peer's.
void LoadSceneAtOnceCharacters150VsPeer(benchmark::State& state) {
  RegisterOnce();
  const fs::path root = MakeAssetFolder();
  if (root.empty()) return state.SkipWithError("no temporary folder");
  engine::Resources::SetRoot(root);
  engine::SceneManager::SetBuildList({"scenes/boot.json", "level/characters.json"});
  engine::LogCapture log;
  const fs::path file = root / "level/characters.json";
  std::vector<double> ours, theirs;
  std::size_t peerObjects = 0, ourObjects = 0;
  // The first load reads the assets the characters use; both sides then find theirs cached.
  engine::SceneManager::UnloadScene(engine::SceneFile::Load("level/characters.json", /*additive=*/true));
  engine::PlayerLoop::RunFrame(1.0 / 60);
  scene_load_peer::Loader peer;
  peer.Load(file);
  for (auto _ : state) {
    auto runOurs = [&] {
      const auto t0 = std::chrono::steady_clock::now();
      engine::Scene& scene = engine::SceneFile::Load("level/characters.json", /*additive=*/true);
      ours.push_back(Ms(std::chrono::steady_clock::now() - t0));
      state.SetIterationTime(ours.back() / 1000);
      ourObjects = engine::ObjectTable::LiveCount();
      engine::SceneManager::UnloadScene(scene);
      engine::PlayerLoop::RunFrame(1.0 / 60);
    };
    auto runPeer = [&] {
      const auto t0 = std::chrono::steady_clock::now();
      peerObjects = peer.Load(file);
      theirs.push_back(Ms(std::chrono::steady_clock::now() - t0));
      peer.Clear();
    };
    if (ours.size() % 2 == 0) {
      runOurs();
      runPeer();
    } else {
      runPeer();
      runOurs();
    }
  }
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["load_ms"] = median(ours);
  state.counters["peer_ms"] = median(theirs);
  state.counters["ratio"] = median(ours) / median(theirs);
  state.counters["peer_entities"] = static_cast<double>(peerObjects);
  state.counters["live_objects_and_components"] = static_cast<double>(ourObjects);
  state.counters["errors_logged"] = log.Count(engine::LogLevel::Error);
  engine::ResetEngine();
  fs::remove_all(root);
}
BENCHMARK(LoadSceneAtOnceCharacters150VsPeer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

constexpr int kLevelScenes = 3;
constexpr int kLevelCharacters = 50;
const char* const kLevelSounds[] = {"step", "punch_hit", "woosh", "impact"};

// Rewrites every string naming one of the kid's files or a sound clip to the scene's own copy.
void Relocate(json& value, const std::string& to) {
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    for (const std::string from : {"sprites/kid.sheet.json", "sprites/kid.png", "animations/kid/"})
      if (text.starts_with(from)) text = to + (from.ends_with('/') ? "animations/" : fs::path(from).filename().string()) + text.substr(from.size());
    if (text.starts_with("sounds/") && text.ends_with(".wav")) text = to + text.substr(7);
    value = text;
  } else if (value.is_structured()) {
    for (json& element : value) Relocate(element, to);
  }
}

void CopyRelocated(const fs::path& from, const fs::path& to, const std::string& prefix) {
  std::ifstream in(from);
  json file = json::parse(in);
  Relocate(file, prefix);
  std::ofstream(to) << file.dump(1);
}

// Three scene files of kLevelCharacters characters each (the character, body and input template
// objects written out, each character playing one of the kid's animations and holding an inactive
// sound source). Each scene has its own copy of the kid's picture, sheet and animations and of
// four sound definitions with their clips, so every scene's assets are read cold.
fs::path MakeLevelFolder() {
  const fs::path root = MakeAssetFolder();
  if (root.empty()) return root;
  const fs::path assets = KESTRUNE_ASSET_DIR;
  std::vector<std::string> animations;
  for (const auto& entry : fs::directory_iterator(assets / "animations/kid")) animations.push_back(entry.path().filename());
  std::sort(animations.begin(), animations.end());
  const char* templates[] = {"templates/character.json", "templates/character_body.json",
                             "templates/character_input.json"};
  for (int s = 0; s < kLevelScenes; ++s) {
    const std::string prefix = fmt::format("level/s{}/", s);
    fs::create_directories(root / prefix / "animations");
    fs::copy_file(assets / "sprites/kid.png", root / prefix / "kid.png");
    CopyRelocated(assets / "sprites/kid.sheet.json", root / prefix / "kid.sheet.json", prefix);
    for (const std::string& name : animations)
      CopyRelocated(assets / "animations/kid" / name, root / prefix / "animations" / name, prefix);
    for (const char* sound : kLevelSounds) {
      CopyRelocated(assets / "sounds" / (std::string(sound) + ".json"), root / prefix / (std::string(sound) + ".json"), prefix);
    }
    for (const auto& entry : fs::directory_iterator(assets / "sounds"))
      if (entry.path().extension() == ".wav") fs::copy_file(entry.path(), root / prefix / entry.path().filename());
    json objects = json::array();
    int offset = 0;
    for (int i = 0; i < kLevelCharacters; ++i) {
      for (const char* path : templates) {
        for (json object : TemplateObjects(path)) {
          Renumber(object, offset);
          Relocate(object, prefix);
          object["transform"] = {{"position", {2.0 * (i % 10), 2.0 * (i / 10), 0}}};
          for (json& component : object["components"])
            if (component.contains("currentAnim"))
              component["currentAnim"] = {{"asset", prefix + "animations/" + animations[i % animations.size()]}};
          objects.push_back(std::move(object));
        }
        offset += 100;
      }
      const std::string sound = prefix + kLevelSounds[i % std::size(kLevelSounds)] + ".json";
      objects.push_back({{"id", offset + 1}, {"name", "Voice"}, {"active", false},
                         {"components", {{{"type", "SoundSource"}, {"soundDefinition", {{"asset", sound}}}}}}});
      offset += 100;
    }
    std::ofstream(root / fmt::format("level/scene{}.json", s))
        << json{{"scene", fmt::format("level{}", s)}, {"objects", objects}}.dump(1);
  }
  return root;
}

// Arg: 0 for every core, 1 for one (no worker threads: the decoding runs between frames).
void LoadLevelThreeScenes50CharactersCold(benchmark::State& state) {
  RegisterOnce();
  std::optional<tbb::global_control> oneCore;
  if (state.range(0) == 1) oneCore.emplace(tbb::global_control::max_allowed_parallelism, 1);
  const fs::path root = MakeLevelFolder();
  if (root.empty()) return state.SkipWithError("no temporary folder");
  engine::Resources::SetRoot(root);
  engine::SceneManager::SetBuildList({"scenes/boot.json", "level/scene0.json", "level/scene1.json", "level/scene2.json"});
  engine::LogCapture log;
  double longest = 0, longestSum = 0, frames = 0;
  int loads = 0;
  for (auto _ : state) {
    engine::Resources::ClearCache();  // cold: every picture, sound and animation is read again
    double slowest = 0;
    const auto start = std::chrono::steady_clock::now();
    std::vector<engine::SceneOperation> ops;
    for (int s = 1; s <= kLevelScenes; ++s) ops.push_back(engine::SceneManager::LoadSceneAsync(s));
    while (!ops.back().isDone()) {
      const auto t0 = std::chrono::steady_clock::now();
      engine::PlayerLoop::RunFrame(1.0 / 60);
      slowest = std::max(slowest, Ms(std::chrono::steady_clock::now() - t0));
      ++frames;
      if (!ops.back().isDone()) std::this_thread::sleep_for(std::chrono::microseconds(500));  // the rest of a frame
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    for (const auto& op : ops)
      if (!op.scene()) return state.SkipWithError(op.error().c_str());
    longest = std::max(longest, slowest);
    longestSum += slowest;
    ++loads;

    state.PauseTiming();
    for (const auto& op : ops) engine::SceneManager::UnloadSceneAsync(*op.scene());
    for (int i = 0; i < 2 * kLevelScenes && engine::SceneOperations::pendingCount() > 0; ++i)
      engine::PlayerLoop::RunFrame(1.0 / 60);
    state.ResumeTiming();
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["mean_longest_frame_ms"] = longestSum / std::max(1, loads);
  state.counters["frames"] = frames / std::max(1, loads);
  state.counters["errors_logged"] = log.Count(engine::LogLevel::Error);
  engine::ResetEngine();
  fs::remove_all(root);
}
BENCHMARK(LoadLevelThreeScenes50CharactersCold)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
