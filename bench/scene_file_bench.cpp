// Loading a large scene file against rejecting the same file with one bad object at its end: a
// rejected file's objects go with the unfinished scene in one pass, so rejecting costs about
// what loading does, not the square of the object count. The measured time is the rejection.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <string>

#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"

namespace {

using namespace kestrune;
namespace fs = std::filesystem;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A scene of `roots` root objects with a child each; with `bad`, one more object with a layer
// out of range at the end.
void WriteScene(const fs::path& file, int roots, bool bad) {
  std::ofstream out(file);
  out << R"({"objects": [)";
  for (int i = 0; i < roots; ++i)
    out << fmt::format(R"({}{{"id": {}, "name": "O{}", "transform": {{"position": [{}, 1, 0]}}, )"
                       R"("children": [ {{"name": "C", "layer": 3}} ]}})",
                       i ? ", " : "", i, i, i);
  if (bad) out << R"(, {"name": "Bad", "layer": 99})";
  out << "]}";
}

void LoadVsRejectScene(benchmark::State& state) {
  const int roots = static_cast<int>(state.range(0));
  std::string pattern = (fs::temp_directory_path() / "kestrune-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return state.SkipWithError("no temporary folder");
  const fs::path root = pattern;
  fs::create_directories(root / "scenes");
  WriteScene(root / "scenes/good.json", roots, false);
  WriteScene(root / "scenes/bad.json", roots, true);
  engine::Resources::SetRoot(root);
  double loadTotal = 0, unloadTotal = 0, rejectTotal = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engine::SceneFile::Load("scenes/good.json");
    auto t1 = std::chrono::steady_clock::now();
    engine::SceneManager::UnloadAll();
    auto t2 = std::chrono::steady_clock::now();
    try {
      engine::SceneFile::Load("scenes/bad.json");
    } catch (const engine::AssetFileError&) {
    }
    auto t3 = std::chrono::steady_clock::now();
    loadTotal += Seconds(t1 - t0);
    unloadTotal += Seconds(t2 - t1);
    rejectTotal += Seconds(t3 - t2);
    state.SetIterationTime(Seconds(t3 - t2));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["load_ms"] = 1000.0 * loadTotal / n;
  state.counters["unload_ms"] = 1000.0 * unloadTotal / n;
  state.counters["reject_ms"] = 1000.0 * rejectTotal / n;
  state.counters["reject_over_load"] = loadTotal > 0 ? rejectTotal / loadTotal : 0;
  fs::remove_all(root);
}
BENCHMARK(LoadVsRejectScene)->Name("LoadVsRejectScene10k")->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LoadVsRejectScene)
    ->Name("LoadVsRejectScene100k")
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
