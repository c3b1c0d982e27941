// Rebuilding the strip meshes of 50 lines of 200 points that all move every frame: the generator
// (one job per mesh) and the hand-over to the engine meshes, on one core, against a packed loop
// that writes the same vertices from plain arrays. Counters: ms per frame, the ratio to the
// peer and heap allocations per frame once warm. Range 0: the lines' system says their points
// moved (as the normal offsets do); 1: it does not, so each mesh compares its inputs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "bench/allocation_count.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/loop/clock.h"
#include "engine/platform/jobs.h"
#include "lines/base/line_lists.h"
#include "lines/meshes/generate_line_mesh.h"
#include "lines/meshes/generated_mesh_apply.h"
#include "lines/meshes/generated_mesh_data.h"

using namespace kestrune;

namespace {

constexpr int kLines = 50, kPoints = 200;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Moves every point of a line as a wave of phase t: positions, tangents, lengths and widths.
void Wave(std::vector<glm::vec3>& p, std::vector<glm::vec3>& t, std::vector<float>& l, std::vector<float>& w,
          int line, float phase) {
  for (int j = 0; j < kPoints; ++j) {
    const float x = 0.1f * float(j);
    p[std::size_t(j)] = {x, float(line) + 0.3f * std::sin(x + phase), 0};
    w[std::size_t(j)] = 0.6f + 0.3f * std::sin(0.5f * x - phase);
  }
  l[0] = 0;
  for (int j = 1; j < kPoints; ++j) {
    const glm::vec3 d = p[std::size_t(j)] - p[std::size_t(j) - 1];
    l[std::size_t(j)] = l[std::size_t(j) - 1] + glm::length(d);
    t[std::size_t(j) - 1] = glm::normalize(d);
  }
  t.back() = t[kPoints - 2];
}

struct Lines {
  std::vector<engine::GameObject*> lines;
  Lines() {
    engine::Scene& scene = engine::SceneManager::CreateScene("bench");
    scene.SetRunning(true);
    for (int i = 0; i < kLines; ++i) {
      engine::GameObject& line = engine::GameObject::Create("line", scene);
      line.AddComponent<LinePositions>().positions.resize(kPoints);
      line.AddComponent<LineTangents>().tangents.resize(kPoints);
      line.AddComponent<LineLength>().lengthsAlongLine.resize(kPoints);
      line.AddComponent<LineWidth>().widths.resize(kPoints);
      line.AddComponent<LineStartOffset>();
      engine::GameObject& mesh = engine::GameObject::Create("mesh", scene);
      mesh.AddComponent<GenerateLineMesh>().lineObject = &line;
      mesh.AddComponent<GeneratedMeshData>();
      mesh.AddComponent<MeshData>();
      lines.push_back(&line);
    }
  }
  ~Lines() { engine::SceneManager::UnloadAll(); }
  void Move(float phase, bool saySo) {
    for (int i = 0; i < kLines; ++i) {
      engine::GameObject& o = *lines[std::size_t(i)];
      if (saySo) o.GetComponent<LinePositions>()->movedOnFrame = engine::Clock::framesSinceLaunch();
      auto& length = *o.GetComponent<LineLength>();
      Wave(o.GetComponent<LinePositions>()->positions, o.GetComponent<LineTangents>()->tangents,
           length.lengthsAlongLine, o.GetComponent<LineWidth>()->widths, i, phase);
      length.length = length.lengthsAlongLine.back();
    }
  }
};

// The peer: the same six vertices per point from packed arrays into packed outputs.
struct PackedPeer {
  struct Line {
    std::vector<glm::vec3> p = std::vector<glm::vec3>(kPoints), t = p, out = std::vector<glm::vec3>(6 * kPoints);
    std::vector<float> l = std::vector<float>(kPoints), w = l;
    std::vector<glm::vec2> uv = std::vector<glm::vec2>(6 * kPoints);
  };
  std::vector<Line> lines = std::vector<Line>(kLines);
  void Move(float phase) {
    for (int i = 0; i < kLines; ++i) Wave(lines[std::size_t(i)].p, lines[std::size_t(i)].t, lines[std::size_t(i)].l,
                                          lines[std::size_t(i)].w, i, phase);
  }
  void Frame() {
    for (Line& line : lines) {
      for (std::size_t j = 0; j < kPoints; ++j) {
        const glm::vec3 p = line.p[j], n = glm::vec3(line.t[j].y, -line.t[j].x, 0) * 0.5f;
        const float w = line.w[j], inner = std::max(0.0f, w - 0.5f);
        glm::vec3* o = &line.out[j * 6];
        o[0] = p + n * w;
        o[1] = o[2] = p + n * inner;
        o[3] = o[4] = p - n * inner;
        o[5] = p - n * w;
        for (std::size_t k = 0; k < 6; ++k) line.uv[j * 6 + k] = {line.l[j], 0.2f * float(k)};
      }
      benchmark::DoNotOptimize(line.out.data());
    }
  }
};

void LineMeshRebuild50Lines200Points(benchmark::State& state) {
  engine::WorkerLimit oneCore(1);
  const bool saySo = state.range(0) == 0;
  Lines lines;
  GenerateLineMeshSystem generate;
  GeneratedMeshApplySystem apply;
  PackedPeer peer;
  float phase = 0;
  for (int i = 0; i < 5; ++i) {  // warm: every list reaches its size
    lines.Move(phase += 0.05f, saySo);
    generate.OnUpdate();
    apply.OnUpdate();
  }
  double meshTotal = 0, peerTotal = 0;
  long long allocations = 0;
  for (auto _ : state) {
    lines.Move(phase += 0.05f, saySo);  // the lines' own systems would do this; not measured
    peer.Move(phase);
    const long long before = bench::AllocationCount();
    const auto t0 = std::chrono::steady_clock::now();
    generate.OnUpdate();
    apply.OnUpdate();
    const auto t1 = std::chrono::steady_clock::now();
    allocations += bench::AllocationCount() - before;
    peer.Frame();
    const auto t2 = std::chrono::steady_clock::now();
    meshTotal += Seconds(t1 - t0);
    peerTotal += Seconds(t2 - t1);
    state.SetIterationTime(Seconds(t1 - t0));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["mesh_ms"] = 1000.0 * meshTotal / n;
  state.counters["peer_ms"] = 1000.0 * peerTotal / n;
  state.counters["mesh_over_peer"] = peerTotal > 0 ? meshTotal / peerTotal : 0;
  state.counters["allocsPerFrame"] = static_cast<double>(allocations) / n;
}
BENCHMARK(LineMeshRebuild50Lines200Points)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

}  // namespace

BENCHMARK_MAIN();
