// Generating 10,000 filtered random positions: one FillRandomPositionsGenerator run (sampling
// the rectangle's two triangles, then the grid distance filter, then the world transform), and
// the distance filter alone against the plain filter that tests every candidate at every pick.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/allocation_count.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/loop/engine_reset.h"
#include "engine/platform/random.h"
#include "geometry/components/positions/indexed_triangles_sampler.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/positions/position_generators.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "geometry/math/points_filter.h"

namespace kestrune {
namespace {

// Both benchmarks share one workload, a flat field with 10,000 candidates and one spacing. The
// first drives the generator as a component inside a scene and counts allocations around that call
// alone. The second samples its points once and hands the same vector to both filters, each with a
// random source seeded alike, so a difference in time comes from the filters. Its comparison is in
// the counters; the reported time covers only the grid loop.
constexpr int kCandidates = 10'000;
constexpr float kDistance = 1.6f;
const Rectangle kField(-50, -30, 100, 60);

// The peer: an ordered candidate array copied at every pick, each survivor tested against it.
std::vector<int> PlainFilter(const std::vector<glm::vec3>& points, float radius, engine::Rng& rand) {
  std::vector<int> candidates(points.size()), next;
  for (std::size_t i = 0; i < points.size(); ++i) candidates[i] = static_cast<int>(i);
  std::vector<int> result;
  while (!candidates.empty()) {
    // The pick is a position in the shrinking array, not a point index, so it has to be looked up
    // in candidates before it can index points.
    const int pick = rand.Next(static_cast<int>(candidates.size()));
    const int idx = candidates[pick];
    result.push_back(idx);
    next.clear();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      const glm::vec3 d = points[candidates[i]] - points[idx];
      // The pick is left out by position, because with a radius of 0 its distance to itself would
      // not count as too near and the loop would never end. A point exactly at the radius stays:
      // at 1.6 only squared distances under 2.56 are dropped.
      if (static_cast<int>(i) != pick && !(d.x * d.x + d.y * d.y + d.z * d.z < radius * radius))
        next.push_back(candidates[i]);
    }
    // Swapping lets the two buffers trade places and keep their capacity, so later picks need no
    // new memory.
    candidates.swap(next);
  }
  return result;
}

std::vector<glm::vec3> Candidates() {
  // The fixed seed gives the same candidates on every run.
  engine::Rng rand(1);
  IndexedTrianglesSampler sampler(FillRandomPositionsGeneratorUtils::GenerateScreenMesh(kField), rand);
  return sampler.SampleArray(kCandidates);
}

void FillRandomPositions10k(benchmark::State& state) {
  engine::Scene& scene = engine::SceneManager::CreateScene("bench");
  scene.SetRunning(true);
  engine::GameObject& field = engine::GameObject::Create("Field", scene);
  field.AddComponent<WorldRectangle>().rect = kField;
  auto& generator = field.AddComponent<FillRandomPositionsGenerator>();
  generator.Count = kCandidates;
  generator.Distance = kDistance;
  std::vector<glm::vec2> positions;
  long long allocations = 0;
  for (auto _ : state) {
    // Clearing keeps the capacity, so growth paid for in an early run need not recur; allocsPerRun
    // is the average over all of them.
    positions.clear();
    const long long before = bench::AllocationCount();
    Position2DGeneratorUtils::Generate(field, &positions);
    allocations += bench::AllocationCount() - before;
    benchmark::DoNotOptimize(positions.data());
  }
  state.counters["kept"] = static_cast<double>(positions.size());
  state.counters["allocsPerRun"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  engine::ResetEngine();
}
BENCHMARK(FillRandomPositions10k)->Unit(benchmark::kMillisecond);

void DistanceFilterVsPlain10k(benchmark::State& state) {
  const std::vector<glm::vec3> points = Candidates();
  const glm::vec3 min(kField.xMin(), kField.yMin(), 0), max(kField.xMax(), kField.yMax(), 0);
  using Clock = std::chrono::steady_clock;
  std::size_t kept = 0;
  Clock::duration grid{};
  for (auto _ : state) {
    // Reseeding inside the loop makes every iteration repeat the same picks, so kept is the same
    // whichever iteration wrote it last.
    engine::Rng rand(2);
    const auto start = Clock::now();
    kept = PointsFilter::DistanceFilter(points, min, max, kDistance, rand).size();
    grid += Clock::now() - start;
    benchmark::DoNotOptimize(kept);
  }
  // These runs stand outside the state loop, so the slow filter adds nothing to the reported time.
  constexpr int kPlainRuns = 3;
  const auto start = Clock::now();
  for (int i = 0; i < kPlainRuns; ++i) {
    engine::Rng rand(2);
    benchmark::DoNotOptimize(PlainFilter(points, kDistance, rand).size());
  }
  const double plainMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kPlainRuns;
  const double gridMs =
      std::chrono::duration<double, std::milli>(grid).count() / static_cast<double>(state.iterations());
  state.counters["kept"] = static_cast<double>(kept);
  state.counters["grid_ms"] = gridMs;
  state.counters["plain_ms"] = plainMs;
  state.counters["grid_over_plain"] = gridMs / plainMs;
}
BENCHMARK(DistanceFilterVsPlain10k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestrune

BENCHMARK_MAIN();
