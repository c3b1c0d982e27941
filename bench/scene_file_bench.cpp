// Loading a large scene file against rejecting the same file with one bad object at its end: a
// rejected file's objects go with the unfinished scene in one pass, so rejecting costs about
// what loading does, not the square of the object count. The measured time is the rejection.
// LoadScene150ObjectsVsPeer: a scene of 150 objects with components of every kind of field,
// loaded at once, against parsing it with nlohmann-json and building the same objects in a
// packed sparse-set registry (bench/scene_load_peer.h), in turn in one process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <glm/vec2.hpp>
#include <vector>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <string>

#include "bench/scene_load_peer.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"

namespace kestrune::bench_types {

// Components of the 150-object scene, with numbers, ranges, flags, text, lists, references to
// objects and components, and asset references.
struct Span {
  float min = 0, max = 1;
  static void DescribeFields(engine::FieldSet<Span>& f) { f.Add("min", &Span::min).Add("max", &Span::max); }
};
class Body : public engine::Component {
  KESTRUNE_COMPONENT(Body, engine::Component)
 public:
  float mass = 1;
  int count = 0;
  bool flag = false;
  std::string label;
  glm::vec2 offset{0};
  Span speed;
  static void DescribeFields(engine::FieldSet<Body>& f) {
    f.Add("mass", &Body::mass, {0, 100})
        .Add("count", &Body::count)
        .Add("flag", &Body::flag)
        .Add("label", &Body::label)
        .Add("offset", &Body::offset)
        .Add("speed", &Body::speed);
  }
};
class Look : public engine::Component {
  KESTRUNE_COMPONENT(Look, engine::Component)
 public:
  engine::TemplateRef prefab;
  std::vector<int> frames;
  static void DescribeFields(engine::FieldSet<Look>& f) { f.Add("prefab", &Look::prefab).Add("frames", &Look::frames); }
};
class Link : public engine::Component {
  KESTRUNE_COMPONENT(Link, engine::Component)
 public:
  engine::Handle<engine::GameObject> target;
  engine::Handle<Body> body;
  static void DescribeFields(engine::FieldSet<Link>& f) { f.Add("target", &Link::target).Add("body", &Link::body); }
};

}  // namespace kestrune::bench_types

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

// 50 roots with two children each: 150 objects, 400 components, 150 asset references to three
// template files.
void WriteObjectsScene(const fs::path& file) {
  auto look = [](int i) {
    return fmt::format(R"({{"type": "Look", "prefab": {{"asset": "templates/t{}.json"}}, "frames": [{}, {}, {}]}})", i % 3,
                       i, i + 1, i + 2);
  };
  auto body = [](int i) {
    return fmt::format(R"({{"type": "Body", "mass": {}, "count": {}, "flag": true, "label": "kid {}", )"
                       R"("offset": [0.5, {}], "speed": {{"min": 0.5, "max": {}}}}})",
                       1 + i % 5, i, i, i % 7, 2 + i % 3);
  };
  std::ofstream out(file);
  out << R"({"scene": "objects", "objects": [)";
  for (int r = 0; r < 50; ++r) {
    const int id = 10 * r + 1;
    out << fmt::format(
        R"({}{{"id": {}, "name": "Kid{}", "layer": 3, "transform": {{"position": [{}, 2, 0], "rotation": 15}}, )"
        R"("components": [{}, {}, {{"type": "Link", "target": {{"ref": {}}}, "body": {{"ref": {}}}}}], )"
        R"("children": [ {{"id": {}, "name": "Shadow", "components": [{}, {}]}}, )"
        R"({{"id": {}, "name": "Hand", "active": false, "transform": {{"position": [0.5, 0, 0], "scale": [2, 2, 1]}}, )"
        R"("components": [{}, {}]}} ]}})",
        r ? ", " : "", id, r, r, body(id), look(id), id + 1, id, id + 1, body(id + 1), look(id + 1), id + 2,
        body(id + 2), look(id + 2));
  }
  out << "]}";
}

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Per iteration: the scene loaded by SceneFile::Load (read, parsed, built, awake and enabled) and
// unloaded untimed, and the peer reading, parsing and building the same file, alternating which
// goes first. The templates are cached on both sides before the first iteration.
void LoadScene150ObjectsVsPeer(benchmark::State& state) {
  engine::ComponentRegistry::Register<bench_types::Body>();
  engine::ComponentRegistry::Register<bench_types::Look>();
  engine::ComponentRegistry::Register<bench_types::Link>();
  std::string pattern = (fs::temp_directory_path() / "kestrune-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return state.SkipWithError("no temporary folder");
  const fs::path root = pattern;
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "templates");
  for (int t = 0; t < 3; ++t)
    std::ofstream(root / fmt::format("templates/t{}.json", t)) << fmt::format(R"({{"objects": [ {{"name": "T{}"}} ]}})", t);
  WriteObjectsScene(root / "scenes/objects.json");
  engine::Resources::SetRoot(root);
  engine::SceneManager::UnloadScene(engine::SceneFile::Load("scenes/objects.json", /*additive=*/true));
  scene_load_peer::Loader peer;
  peer.Load(root / "scenes/objects.json");
  peer.Clear();
  std::vector<double> ours, theirs;
  std::size_t entities = 0;
  for (auto _ : state) {
    auto runOurs = [&] {
      const auto t0 = std::chrono::steady_clock::now();
      engine::Scene& scene = engine::SceneFile::Load("scenes/objects.json", /*additive=*/true);
      ours.push_back(Seconds(std::chrono::steady_clock::now() - t0));
      state.SetIterationTime(ours.back());
      engine::SceneManager::UnloadScene(scene);
      engine::ProcessDeferredDestroys();
      engine::FreeGraveyard();
    };
    auto runPeer = [&] {
      const auto t0 = std::chrono::steady_clock::now();
      entities = peer.Load(root / "scenes/objects.json");
      theirs.push_back(Seconds(std::chrono::steady_clock::now() - t0));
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
  state.counters["load_us"] = 1e6 * Median(ours);
  state.counters["peer_us"] = 1e6 * Median(theirs);
  state.counters["ratio"] = Median(ours) / Median(theirs);
  state.counters["peer_entities"] = static_cast<double>(entities);
  engine::Resources::SetRoot("assets");
  fs::remove_all(root);
}
BENCHMARK(LoadScene150ObjectsVsPeer)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace

BENCHMARK_MAIN();
