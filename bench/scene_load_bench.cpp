// Loading a level-sized scene by build index over frames, against loading the same file at once:
// the scene holds 150 characters' worth of objects (each the objects of the character, body and
// input templates written out in the file). The measured time is the whole additive load, from
// the request to the frame that starts the scene; the counters give its longest frame, the
// frames it took, the one-frame load it replaces and the frame that unloads the scene again.
// Between frames the benchmark sleeps half a millisecond, as the rest of a frame would take time
// while the worker parses the file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "app/game_registration.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_file.h"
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
  static const bool registered = [] {
    RegisterGameTypes(SystemRegistry::Global());
    return true;
  }();
  (void)registered;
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

}  // namespace

BENCHMARK_MAIN();
